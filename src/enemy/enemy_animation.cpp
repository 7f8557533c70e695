// The enemy's animation and its attack: the wind-up, the leap along an arc with the grab
// volume shown, the recovery back into the chase, and the knock-away by a shielded runner.
#include <cmath>

#include "enemy/enemy_ai.h"
#include "enemy/enemy_group.h"
#include "flow/level_calls.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/trace.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/tween/tweens.h"
#include "player/ani_param.h"
#include "player/arc_paths.h"
#include "player/charactor_controller.h"

namespace {
constexpr float kWindUpTime = 0.6f;  // from the attack trigger to the leap
constexpr float kLeapTime = 0.35f;
constexpr float kLeapHeight = 1.6f;
constexpr int kLeapPoints = 50;
constexpr float kRecoverTime = 1.0f;  // landed, before the chase goes on
constexpr float kAttackRest = 0.3f;
constexpr float kCourseHalfWidth = 6.5f;  // a leap ending beyond it goes straight at the runner
constexpr float kKnockTime = 1.0f;
constexpr float kKnockedVisibleTime = 1.0f;

CharactorController* Runner() {
  LevelCalls* level = LevelCalls::Current();
  return level ? level->GetMainPlayer() : nullptr;
}
}  // namespace

void EnemyAi::ExcuteAnimation(EnemyAnimationType action) {
  state_.m_kCurrentAnimationType = action;
  sd::Animator* a = m_kAnimator.get();
  if (!a) sd::Log::Error("EnemyAI==>Animator is null,check it !");
  switch (action) {
    case EnemyAnimationType::IDLE:
      if (a) {
        a->SetBool(AniParam::i_MoveState, false);
        a->SetBool(AniParam::i_IdleState, true);
      }
      break;
    case EnemyAnimationType::MOVE: {
      const bool chase = state_.m_kCurrentAction == EnemyActionType::CHASE;
      if (a) {
        a->SetBool(AniParam::i_IdleState, false);
        a->SetBool(AniParam::i_MoveState, true);
        a->SetFloat(AniParam::i_SpeedState, chase ? 1.0f : 0.0f);
      }
      if (sd::NavMeshAgent* agent = m_kAgent.get()) agent->speed = chase ? settings.runspeed : settings.walkSpeed;
      break;
    }
    case EnemyAnimationType::ATTACK:
      if (a) a->SetTrigger(AniParam::i_AttackState);
      m_moveTween = sd::Tweens::Delay(&gameObject(), kWindUpTime, [this] { Lunge(); }).SetLink(this);
      break;
    case EnemyAnimationType::DEAD:
      break;
  }
}

void EnemyAi::SetAttackState(bool) {
  // The clip's end event and the recovery timer both end the one attack; a second call
  // would make the chase its own previous action and cut the rest after the attack.
  if (state_.m_kCurrentAction != EnemyActionType::ATTACK) return;
  state_.m_fAttackRestTime = kAttackRest;
  if (sd::Animator* a = m_kAnimator.get()) a->SetBool(AniParam::i_AttackState, false);
  ExcuteAnimation(EnemyAnimationType::IDLE);
  SetAiActionState(EnemyActionType::CHASE);
}

void EnemyAi::Lunge() {
  CharactorController* runner = Runner();
  const EnemyGroup* group = m_kNowGroup.get();
  // The crowd would pin the guard to the ground and flatten the arc.
  if (sd::NavMeshAgent* agent = m_kAgent.get(); agent && agent->enabled()) {
    agent->ResetPath();
    agent->SetEnabled(false);
  }
  if (runner) transform().LookAt(runner->transform().position());
  const sd::Vector3 e = transform().position();
  const sd::Vector3 f = transform().forward();
  const float c = sd::Random::Range(0.8f, 1.5f);
  sd::Vector3 target = e;
  if (runner && (runner->IsDead() || runner->fallPlaying())) {
    // A runner on the ground is jumped on, one step ahead of where it lies.
    target = runner->transform().position() + runner->transform().forward();
  } else {
    target = e + f * ((group ? group->settings.m_fAttackDistance : 1.0f) * c);
    if (runner && std::fabs(target.x) > kCourseHalfWidth) target = runner->transform().position();
  }
  // The arc always runs along the guard's facing; the target only sets its length.
  const float d = sd::Vector3::Distance(e, target);
  state_.path = arc_paths::Arc(e, d, kLeapHeight, f, kLeapPoints);
  if (sd::Trace::enabled())
    sd::Trace::Write("enemy_leap", {{"enemy", gameObject().name()}, {"x", e.x}, {"z", e.z}, {"length", d}});
  m_moveTween = sd::Tweens::PathTo(&gameObject(), state_.path, kLeapTime, 10)
                    .SetEase(sd::Ease::Linear)
                    .SetLink(this)
                    .OnStart([this] {
                      if (sd::GameObject* grab = settings.m_kFlyTriggle.get()) grab->SetActive(true);
                    })
                    .OnComplete([this] { Recover(); });
}

void EnemyAi::Recover() {
  sd::Vector3 euler = transform().localEulerAngles();
  transform().SetLocalEulerAngles({0, euler.y, euler.z});
  CharactorController* runner = Runner();
  if (!runner || runner->IsDead()) return;  // a caught runner is not let go
  if (sd::Animator* a = m_kAnimator.get()) a->SetTrigger(AniParam::i_AttackEndState);
  m_moveTween = sd::Tweens::ScaleXTo(&gameObject(), 1.0f, 0.0f).SetDelay(kRecoverTime).SetLink(this).OnComplete([this] {
    if (CharactorController* r = Runner()) Face(r->transform().position());
    SetAttackState(false);
  });
}

void EnemyAi::AttackDead() {
  m_moveTween.Kill();
  m_moveTween.reset();
  state_.isDead = true;
  if (sd::Animator* a = m_kAnimator.get()) a->SetEnabled(false);
  if (sd::GameObject* grab = settings.m_kFlyTriggle.get()) grab->SetActive(false);
  // The agent would hold the guard on the ground instead of letting it fly.
  if (sd::NavMeshAgent* agent = m_kAgent.get(); agent && agent->enabled()) {
    agent->ResetPath();
    agent->SetEnabled(false);
  }
  const sd::Vector3 e = transform().position();
  const sd::Vector3 f = transform().forward();
  const int n = sd::Random::Range(20, 25);
  const float h = sd::Random::Range(10.0f, 15.0f);
  if (sd::Trace::enabled()) sd::Trace::Write("enemy_knocked", {{"enemy", gameObject().name()}, {"x", e.x}, {"z", e.z}});
  m_moveTween = sd::Tweens::MoveTo(&gameObject(), e - f * static_cast<float>(n) + sd::Vector3{0, h, 0}, kKnockTime)
                    .SetLink(this)
                    .OnComplete([this] {
                      m_moveTween = sd::Tweens::ScaleXTo(&gameObject(), 1.0f, 0.0f)
                                        .SetDelay(kKnockedVisibleTime)
                                        .SetLink(this)
                                        .OnComplete([this] { gameObject().SetActive(false); });
                    });
}
