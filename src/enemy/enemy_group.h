#pragma once
// A group of enemies: the road on which its members act, the distances at which they
// notice and attack the runner, its behaviour type, the circle its members wander in, and
// the flag that says that the group has noticed the runner. When one member notices the
// runner, the whole group chases.
#include <deque>
#include <vector>

#include "enemy/enemy_types.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/ui_event.h"

class EnemyAi;

namespace sd {
template <class C>
class TypeBuilder;
}
namespace test {
class GuardStage;
}

// What the level sets on a group. The group and its members read it and never write it.
struct EnemyGroupSettings {
  GroupEnemyActionType m_groupType = GroupEnemyActionType::IDLE;
  std::vector<sd::Ref<EnemyAi>> m_kEnemyList;  // notified and searched in this order
  float m_kEnemyChaseDistance = 10;            // notice distance (world units, 3-D)
  float m_kFlyCatchDistanceParam = 3;          // read by nothing
  float m_fAttackDistance = 1;                 // a member this close stops to attack
  int32_t m_iRoadId = 0;                       // members act only while the runner is on this road
  bool m_bShowCircle = false;                  // editor drawing of the wander circle
  sd::Ref<sd::GameObject> m_kCirclePoint;      // centre of the wander circle
  float m_fCircleRadiu = 5;                    // outer radius of the wander ring
  float m_zHeigth = 1;                         // drawing only
  float m_theta = 0.1f;                        // drawing only: radians between drawn points
  sd::Color m_color{1, 0, 0, 1};               // drawing only
};

// What the group writes while the level runs; the reset clears it.
struct EnemyGroupState {
  bool isTriggle = false;                            // the runner has been noticed since the last reset
  std::deque<sd::Ref<EnemyAi>> m_kAttackEnemyQueue;  // emptied at reset; filled by nothing
};

// On the parent object of its enemies. Owns neither its members nor the circle centre:
// both are objects of the level. `settings` are per-group values set in the level.
class EnemyGroup : public sd::Component {
 public:
  // Listeners may be attached in the level; nothing raises it.
  using EnemyChaseEvent = sd::UIEvent<bool>;

  EnemyGroupSettings settings;
  EnemyChaseEvent OnChaseEvent;

  // The level's fields: the settings, and the noticed flag's starting value.
  static void Reflect(sd::TypeBuilder<EnemyGroup>& t);

  const EnemyGroupState& state() const { return state_; }

  // A member noticed the runner: the runner is marked as chased, the camera takes its chase
  // offsets, and every member (the one that noticed included) chases.
  void NoticeOtherAi();
  // Level start, before the members' own reset: not noticed, queue empty.
  void ResetGroupState();
  // A random point of the ring between radius m_fCircleRadiu - 1 and m_fCircleRadiu around
  // the circle centre, at the centre's height. The angle is drawn as whole radians (1..359).
  // Without a centre the ring is around the world origin.
  sd::Vector3 GetWanderPoint() const;

 private:
  // Tests put a group straight into a state; nothing in the game writes it from outside.
  friend class test::GuardStage;

  EnemyGroupState state_;
};
