#pragma once
// An enemy: stands, wanders on the navigation mesh, notices the runner, chases it with its
// navigation agent, waits briefly when close and then attacks: a wind-up, a leap along an
// arc with its grab volume shown, and the recovery back into the chase. A shielded runner
// knocks it away. Each frame runs its action state machine (ExcuteAction).
#include <vector>

#include "enemy/enemy_types.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"

namespace sd {
class Animator;
class NavMeshAgent;
template <class C>
class TypeBuilder;
}  // namespace sd
namespace test {
class GuardStage;
}
class EnemyGroup;
class EnemyAnimationEvent;
class CharactorController;

// What the level sets on a guard. The guard reads it and never writes it.
struct EnemyAiSettings {
  int32_t m_fWanderTriggleFactor = 10;    // a draw (0..19) below it starts a wander
  float walkSpeed = 3;                    // agent speed when wandering, units per second
  float runspeed = 6;                     // agent speed when chasing
  int32_t m_AttackFactor = 10;            // read by nothing
  sd::Ref<sd::GameObject> m_kFlyTriggle;  // grab volume, a direct child; hidden at creation and reset
};

// What the guard's own rules write. The level may give the first few a starting value.
struct EnemyAiState {
  EnemyActionType m_kCurrentAction = EnemyActionType::IDLE;
  EnemyActionType m_kPreAction = EnemyActionType::IDLE;  // before the last change
  EnemyAnimationType m_kCurrentAnimationType = EnemyAnimationType::IDLE;
  float m_iIdleInvertTime = 1;            // seconds of idle before the next wander decision
  sd::Vector3 m_kWanderTargetPoint;       // world
  float m_fAttackRestTime = 3;            // rest after an attack before the chase goes on
  bool isChasing = false;                 // the run has been started for this chase
  bool isAttacking = false;               // an attack started; cleared on waiting or giving up
  float m_iAttackWaitTime = 0;            // wait before the attack
  float m_iAttackNotMovingWaitTime = 0;   // waited while the runner stays beyond half the distance
  bool isDead = false;
  bool m_FlagShow = false;
  bool m_MaskShow = false;
  std::vector<sd::Vector3> path;  // the last leap
};

// On every enemy, a direct child of the object that carries its EnemyGroup. Owns none of
// the objects it refers to. `settings` may be given per-enemy values in the level.
class EnemyAi : public sd::Component {
 public:
  EnemyAiSettings settings;
  // Found at creation.
  sd::Ref<sd::NavMeshAgent> m_kAgent;
  sd::Ref<sd::Animator> m_kAnimator;
  sd::Ref<EnemyGroup> m_kNowGroup;        // the parent's
  sd::Ref<sd::GameObject> m_ChaseFlag;    // the child "ChaseFlag"
  sd::Ref<sd::GameObject> m_FlagClothes;  // the child "ChaseFlag_1": lost sight of a disguise

  // The level's fields: the settings, and the state's starting values.
  static void Reflect(sd::TypeBuilder<EnemyAi>& t);

  // Back to its start: pose, action, markers, grab volume; a knocked-away enemy acts again
  // (its object stays as it is).
  void OnReset();
  void SetGroup(EnemyGroup* group);
  // The ordinary change of action; CHASE and later ones show the chase marker once per reset.
  void SetAiActionState(EnemyActionType action);
  // Drives the animator from `action`; ATTACK also starts the wind-up before the leap.
  void ExcuteAnimation(EnemyAnimationType action);
  // End of an attack (after the leap, or the clip's end event): a short rest, then the chase.
  void SetAttackState(bool finish);
  // The group's wander point, or the origin without a group.
  sd::Vector3 GetWanderPoint() const;
  // Knocked away by the shielded runner: thrown back and up over 1 s, hidden 1 s later.
  void AttackDead();

  // Read-only views for the level manager, the debug screen and tests.
  const EnemyAiState& state() const { return state_; }
  bool dead() const { return state_.isDead; }
  bool flagShown() const { return state_.m_FlagShow; }
  bool maskShown() const { return state_.m_MaskShow; }
  const std::vector<sd::Vector3>& lungePath() const { return state_.path; }
  const sd::Tween& moveTween() const { return m_moveTween; }

  void Awake() override;
  void Update() override;

 private:
  // Tests put a guard straight into a state; nothing in the game writes it from outside.
  friend class test::GuardStage;

  bool CanChase() const;
  void ExcuteAction();
  // Action changes that bypass SetAiActionState: the markers stay as they are.
  void GoDirectly(EnemyActionType action);
  void Record(EnemyActionType from, EnemyActionType to) const;
  void TakeEventReceiver();
  void StopAgent();
  void ShowMask();
  // Turns about the vertical axis only, so that a guard never tilts toward a lower point.
  void Face(sd::Vector3 point);
  void Lunge();
  void Recover();
  sd::Vector3 RunnerPosition() const;

  sd::Vector3 m_basePoint;   // local position at creation
  sd::Vector3 m_baseRorate;  // local Euler angles at creation
  sd::Tween m_RorateTween;   // started by nothing; killed on reset
  sd::Tween m_moveTween;     // the current timer, leap or knock-away
  sd::Ref<EnemyAnimationEvent> aniEvent;
  EnemyAiState state_;
};
