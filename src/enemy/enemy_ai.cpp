// The enemy's data, creation and reset, and its per-frame action state machine.
#include "enemy/enemy_ai.h"

#include "enemy/enemy_animation_event.h"
#include "enemy/enemy_group.h"
#include "flow/level_calls.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "platform/nav/nav_mesh_agent.h"
#include "player/ani_param.h"
#include "player/charactor_controller.h"

// Everything a guard does between spawns runs from Update, which makes one ExcuteAction pass per
// frame until the guard is dead. That pass reads the runner and game state from the current
// LevelCalls and the distances and behaviour type from the guard's EnemyGroup, then changes the
// action in state_ and drives the agent and animator to match. Awake stores the starting pose and
// finds the objects that OnReset later restores. An attack is only started here; its leap and
// recovery run on tweens and come back through SetAttackState.
SD_COMPONENT(EnemyAi) { EnemyAi::Reflect(t); }

// The level sees one flat list of names, though the values live in two structs. isDead, the marker
// flags and the leap path are not bound, so a level cannot preset them.
void EnemyAi::Reflect(sd::TypeBuilder<EnemyAi>& t) {
  using S = EnemyAiSettings;
  using St = EnemyAiState;
  t.Field("m_kCurrentAction", &EnemyAi::state_, &St::m_kCurrentAction);
  t.Field("m_kPreAction", &EnemyAi::state_, &St::m_kPreAction);
  t.Field("m_kCurrentAnimationType", &EnemyAi::state_, &St::m_kCurrentAnimationType);
  t.Field("m_iIdleInvertTime", &EnemyAi::state_, &St::m_iIdleInvertTime);
  t.Field("m_fWanderTriggleFactor", &EnemyAi::settings, &S::m_fWanderTriggleFactor);
  t.Field("m_kWanderTargetPoint", &EnemyAi::state_, &St::m_kWanderTargetPoint);
  t.Field("walkSpeed", &EnemyAi::settings, &S::walkSpeed);
  t.Field("runspeed", &EnemyAi::settings, &S::runspeed);
  t.Field("m_fAttackRestTime", &EnemyAi::state_, &St::m_fAttackRestTime);
  t.Field("m_AttackFactor", &EnemyAi::settings, &S::m_AttackFactor);
  t.Field("isChasing", &EnemyAi::state_, &St::isChasing);
  t.Field("isAttacking", &EnemyAi::state_, &St::isAttacking);
  t.Field("m_kFlyTriggle", &EnemyAi::settings, &S::m_kFlyTriggle);
  t.Field("m_iAttackWaitTime", &EnemyAi::state_, &St::m_iAttackWaitTime);
  t.Field("m_iAttackNotMovingWaitTime", &EnemyAi::state_, &St::m_iAttackNotMovingWaitTime);
}

namespace {
void Show(const sd::Ref<sd::GameObject>& obj, bool on) {
  if (sd::GameObject* o = obj.get()) o->SetActive(on);
}
}  // namespace

void EnemyAi::Awake() {
  m_FlagClothes = gameObject().FindChild("ChaseFlag_1");
  m_ChaseFlag = gameObject().FindChild("ChaseFlag");
  // Local pose, taken before anything moves the guard; OnReset puts exactly these values back.
  m_basePoint = transform().localPosition();
  m_baseRorate = transform().localEulerAngles();
  // Inactive children count too: the level may keep the model switched off until reset.
  m_kAnimator = gameObject().GetComponentInChildren<sd::Animator>(true);
  m_kAgent = gameObject().GetComponentInChildren<sd::NavMeshAgent>(true);
  if (sd::NavMeshAgent* agent = m_kAgent.get()) agent->baseOffset = -0.05f;
  Show(settings.m_kFlyTriggle, false);
  TakeEventReceiver();
  // The agent and the tweens move the guard, so the clips must not move it as well.
  if (sd::Animator* a = m_kAnimator.get()) a->applyRootMotion = false;
  sd::GameObject* parent = gameObject().parent();
  m_kNowGroup = parent ? parent->GetComponent<EnemyGroup>() : nullptr;
}

// Finds the receiver on the animator's object or adds one there, so repeated calls from OnReset
// reuse it instead of stacking a second. Without an animator nothing is attached.
void EnemyAi::TakeEventReceiver() {
  sd::Animator* a = m_kAnimator.get();
  if (!a) return;
  EnemyAnimationEvent* receiver = a->gameObject().GetComponent<EnemyAnimationEvent>();
  if (!receiver) receiver = a->gameObject().AddComponent<EnemyAnimationEvent>();
  aniEvent = receiver;
  receiver->SetEnemyAi(this);
}

void EnemyAi::OnReset() {
  if (sd::Animator* a = m_kAnimator.get()) {
    a->SetEnabled(true);
    a->applyRootMotion = false;
  }
  TakeEventReceiver();
  // Running tweens go first: a leap or knock-away still alive would keep moving the guard after
  // its pose is restored, or its completion callback would change the action.
  m_RorateTween.Kill();
  m_RorateTween.reset();
  m_moveTween.Kill();
  m_moveTween.reset();
  // Both are IDLE before SetAiActionState runs below, so the previous action also ends as IDLE and
  // no change is traced.
  state_.m_kCurrentAction = state_.m_kPreAction = EnemyActionType::IDLE;
  if (sd::Animator* a = m_kAnimator.get()) {
    a->SetBool(AniParam::i_AttackState, false);
    a->SetBool(AniParam::i_MoveState, false);
  }
  transform().SetLocalPosition(m_basePoint);
  transform().SetLocalEulerAngles(m_baseRorate);
  Show(settings.m_kFlyTriggle, false);
  // A leap or knock-away leaves the agent off. It is switched on after the pose is back, so it
  // starts from the restored place.
  if (sd::NavMeshAgent* agent = m_kAgent.get()) agent->SetEnabled(true);
  SetAiActionState(state_.m_kCurrentAction);
  if (sd::Animator* a = m_kAnimator.get()) a->Play(AniParam::i_IdleState);
  state_.isDead = false;
  Show(m_ChaseFlag, false);
  state_.m_FlagShow = false;
  Show(m_FlagClothes, false);
  state_.m_MaskShow = false;
}

void EnemyAi::SetGroup(EnemyGroup* group) { m_kNowGroup = group; }

void EnemyAi::SetAiActionState(EnemyActionType action) {
  EnemyActionType from = state_.m_kCurrentAction;
  // The previous action is overwritten even when the action stays the same: setting CHASE twice
  // leaves CHASE as its own predecessor, and the rest after an attack, which looks for ATTACK
  // there, is skipped.
  state_.m_kPreAction = state_.m_kCurrentAction;
  state_.m_kCurrentAction = action;
  // Depends on the declaration order of EnemyActionType. The flag stays set after ShowMask hides
  // the marker, so a later chase does not bring it back before a reset.
  if (action >= EnemyActionType::CHASE && !state_.m_FlagShow) {
    Show(m_ChaseFlag, true);
    state_.m_FlagShow = true;
  }
  Record(from, action);
}

void EnemyAi::GoDirectly(EnemyActionType action) {
  EnemyActionType from = state_.m_kCurrentAction;
  state_.m_kPreAction = state_.m_kCurrentAction;
  state_.m_kCurrentAction = action;
  Record(from, action);
}

// Takes the old action as a parameter because state_ already holds the new one. A runnerDistance
// of -1 means there was no runner.
void EnemyAi::Record(EnemyActionType from, EnemyActionType to) const {
  if (from == to || !sd::Trace::enabled()) return;
  sd::Vector3 p = transform().position();
  const EnemyGroup* group = m_kNowGroup.get();
  LevelCalls* level = LevelCalls::Current();
  const CharactorController* runner = level ? level->GetMainPlayer() : nullptr;
  float distance = runner ? sd::Vector3::Distance(runner->transform().position(), p) : -1;
  sd::Trace::Write("enemy_action", {{"enemy", gameObject().name()},
                                    {"group", group ? group->gameObject().name() : std::string()},
                                    {"from", std::string(sd::EnumName(from))},
                                    {"to", std::string(sd::EnumName(to))},
                                    {"x", p.x},
                                    {"z", p.z},
                                    {"runnerDistance", distance}});
}

sd::Vector3 EnemyAi::GetWanderPoint() const {
  const EnemyGroup* group = m_kNowGroup.get();
  return group ? group->GetWanderPoint() : sd::Vector3::zero();
}

// The runner must be on the group's road and not disguised. Once the group is triggered, distance
// no longer matters; before that the runner must be within m_kEnemyChaseDistance, the limit
// included.
bool EnemyAi::CanChase() const {
  LevelCalls* level = LevelCalls::Current();
  const CharactorController* runner = level ? level->GetMainPlayer() : nullptr;
  const EnemyGroup* group = m_kNowGroup.get();
  if (!runner || !group) return false;
  if (runner->roadId() != group->settings.m_iRoadId) return false;
  bool disguised = !runner->CanChase();
  if (group->state().isTriggle) return !disguised;
  if (disguised) return false;
  return sd::Vector3::Distance(runner->transform().position(), transform().position()) <=
         group->settings.m_kEnemyChaseDistance;
}

void EnemyAi::Update() {
  if (!state_.isDead) ExcuteAction();
}

void EnemyAi::StopAgent() {
  if (sd::NavMeshAgent* agent = m_kAgent.get()) agent->SetEnabled(false);
}

void EnemyAi::ShowMask() {
  if (state_.m_MaskShow) return;
  state_.m_MaskShow = true;
  Show(m_FlagClothes, true);
  Show(m_ChaseFlag, false);
}

void EnemyAi::Face(sd::Vector3 point) {
  sd::Vector3 p = transform().position();
  point.y = p.y;
  // A point straight above or below leaves no horizontal direction to look along, so the guard
  // keeps its facing.
  if (sd::Vector3::Distance(point, p) > 1e-4f) transform().LookAt(point);
}

sd::Vector3 EnemyAi::RunnerPosition() const {
  LevelCalls* level = LevelCalls::Current();
  const CharactorController* runner = level ? level->GetMainPlayer() : nullptr;
  return runner ? runner->transform().position() : transform().position();
}

// Two gates come first, the wrong road or a game not in play, then a flying runner. Next an idle
// or wandering guard may be alerted, and last the switch acts on the current action. The switch
// reads the action after the alert, so a guard noticed this frame starts chasing in the same
// frame.
void EnemyAi::ExcuteAction() {
  LevelCalls* level = LevelCalls::Current();
  CharactorController* runner = level ? level->GetMainPlayer() : nullptr;
  EnemyGroup* group = m_kNowGroup.get();
  // An enemy outside a group, or a level without its runner, has nothing to act on.
  if (!level || !runner || !group) return;
  const float dt = sd::Time::deltaTime();
  sd::NavMeshAgent* agent = m_kAgent.get();

  if (runner->roadId() != group->settings.m_iRoadId || level->GetGameState() != GameStatues::PLAY) {
    // An attack is left to finish on its own timers; SetAttackState then sets CHASE, and the next
    // pass through here turns that into IDLE.
    if (state_.m_kCurrentAction == EnemyActionType::IDLE || state_.m_kCurrentAction == EnemyActionType::ATTACK) return;
    if (agent && agent->enabled()) {
      // The path is dropped while the agent is still enabled, so that it does not resume an old
      // destination when switched on again.
      agent->ResetPath();
      agent->SetEnabled(false);
    }
    GoDirectly(EnemyActionType::IDLE);
    ExcuteAnimation(EnemyAnimationType::IDLE);
    return;
  }
  if (runner->IsFlySkyState()) {
    // The agents keep going: a guard under a glider only stops caring.
    if (state_.m_kCurrentAction >= EnemyActionType::CHASE) {
      GoDirectly(EnemyActionType::IDLE);
      ExcuteAnimation(EnemyAnimationType::IDLE);
    }
    return;
  }
  if (state_.m_kCurrentAction == EnemyActionType::IDLE || state_.m_kCurrentAction == EnemyActionType::WANDER) {
    // An ACTION group chases without any distance or disguise test here; a disguise is handled by
    // the CHASE case below. Clearing isChasing makes that case start the run animation and speed
    // afresh.
    if (group->settings.m_groupType == GroupEnemyActionType::ACTION) {
      if (!group->state().isTriggle) group->NoticeOtherAi();
      state_.isChasing = false;
      SetAiActionState(EnemyActionType::CHASE);
    }
    if (CanChase()) {
      if (!group->state().isTriggle) group->NoticeOtherAi();
      SetAiActionState(EnemyActionType::CHASE);
    }
  }

  const bool disguised = !runner->CanChase();
  const sd::Vector3 runnerPos = runner->transform().position();
  const float distance = sd::Vector3::Distance(runnerPos, transform().position());
  switch (state_.m_kCurrentAction) {
    case EnemyActionType::IDLE: {
      if (group->settings.m_groupType == GroupEnemyActionType::IDLE) return;
      state_.m_iIdleInvertTime -= dt;
      if (state_.m_iIdleInvertTime > 0) return;
      const bool patrol = group->settings.m_groupType == GroupEnemyActionType::PATROL;
      // The upper bound is exclusive. Outside a patrol the draw is 0 to 19, so a factor of 10
      // starts a wander on 0 to 9, half the time; otherwise the guard decides again after a
      // second. A patrol group wanders whatever the draw.
      int draw = sd::Random::Range(patrol ? 10 : 0, 20);
      if (draw < settings.m_fWanderTriggleFactor || patrol) {
        if (sd::Animator* a = m_kAnimator.get()) a->SetBool(AniParam::i_IdleState, false);
        state_.m_kWanderTargetPoint = GetWanderPoint();
        if (agent) {
          // The agent must be enabled before it can take a destination.
          agent->SetEnabled(true);
          agent->SetDestination(state_.m_kWanderTargetPoint);
        }
        Face(state_.m_kWanderTargetPoint);
        // The action changes before the animation call, because ExcuteAnimation reads the current
        // action to choose between walking and running speed.
        GoDirectly(EnemyActionType::WANDER);
        ExcuteAnimation(EnemyAnimationType::MOVE);
      } else {
        state_.m_iIdleInvertTime = 1;
      }
      return;
    }
    case EnemyActionType::WANDER: {
      if (agent && !agent->enabled()) agent->SetEnabled(true);
      // Without an agent the guard counts as arrived at once and returns to idle.
      if (!agent || agent->remainingDistance() <= agent->stoppingDistance) {
        GoDirectly(EnemyActionType::IDLE);
        ExcuteAnimation(EnemyAnimationType::IDLE);
        if (agent) {
          agent->ResetPath();
          agent->SetEnabled(false);
        }
        state_.m_iIdleInvertTime = 2;
      }
      return;
    }
    case EnemyActionType::CHASE: {
      // SetAttackState leaves ATTACK as the previous action and a rest of 0.3 s. With frames of
      // 0.2 s the rest goes 0.3, 0.1, -0.1, and the third frame chases. Until then neither
      // disguise nor distance is looked at.
      if (state_.m_kPreAction == EnemyActionType::ATTACK && state_.m_fAttackRestTime > 0) {
        state_.m_fAttackRestTime -= dt;
        return;
      }
      if (disguised) {
        ShowMask();
        StopAgent();
        state_.isChasing = state_.isAttacking = false;
        GoDirectly(EnemyActionType::IDLE);
        ExcuteAnimation(EnemyAnimationType::IDLE);
        return;
      }
      if (distance <= group->settings.m_fAttackDistance) {
        StopAgent();
        // Clearing isAttacking here is what allows the ATTACK case to start another attack.
        state_.isChasing = state_.isAttacking = false;
        // The short random wait staggers guards that come into range together.
        state_.m_iAttackWaitTime = sd::Random::Range(0.0f, 0.1f);
        state_.m_iAttackNotMovingWaitTime = 0;
        SetAiActionState(EnemyActionType::ATTACK_WAIT);
        ExcuteAnimation(EnemyAnimationType::IDLE);
        return;
      }
      // The run is started once per chase; later frames only turn the guard and renew its
      // destination.
      if (!state_.isChasing) {
        state_.isChasing = true;
        ExcuteAnimation(EnemyAnimationType::MOVE);
      }
      Face(runnerPos);
      // Aimed a little ahead of the runner, a new lead every frame, so the pack spreads out.
      float lead = sd::Random::Range(0.5f, 2.0f);
      if (agent) {
        if (!agent->enabled()) agent->SetEnabled(true);
        agent->SetDestination(runnerPos + runner->transform().forward() * lead);
      }
      return;
    }
    case EnemyActionType::ATTACK_WAIT: {
      if (disguised) {
        ShowMask();
        GoDirectly(EnemyActionType::IDLE);
        ExcuteAnimation(EnemyAnimationType::IDLE);
        return;
      }
      state_.m_iAttackWaitTime -= dt;
      // With an attack distance of 4, a runner within 2 is attacked as soon as the wait is over.
      // Farther out, another 0.2 s must add up first, two frames of 0.1 s. A runner who leaves the
      // attack distance does not send the guard back to CHASE.
      if (state_.m_iAttackWaitTime < 0) {
        if (distance <= group->settings.m_fAttackDistance * 0.5f) {
          SetAiActionState(EnemyActionType::ATTACK);
        } else {
          state_.m_iAttackNotMovingWaitTime += dt;
          if (state_.m_iAttackNotMovingWaitTime >= 0.2f) SetAiActionState(EnemyActionType::ATTACK);
        }
      }
      Face(runnerPos);
      return;
    }
    case EnemyActionType::ATTACK:
      // Starts the wind-up once; without the latch each frame would fire the trigger and schedule
      // another leap.
      if (!state_.isAttacking) {
        state_.isAttacking = true;
        ExcuteAnimation(EnemyAnimationType::ATTACK);
      }
      return;
    // Nothing to do per frame. A knocked-away guard is marked by isDead, which stops Update before
    // it gets here, not by the DEAD action.
    case EnemyActionType::DEAD:
    case EnemyActionType::SEEK:
      return;
  }
}
