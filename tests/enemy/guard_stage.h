#pragma once
// Puts a guard or its group straight into a state their own rules would take frames to
// reach, so that a test starts from there. Only tests write that state from outside.
#include "enemy/enemy_ai.h"
#include "enemy/enemy_group.h"

namespace test {

class GuardStage {
 public:
  // The action alone, without the marker or the trace an ordinary change brings.
  static void action(EnemyAi& guard, EnemyActionType v) { guard.state_.m_kCurrentAction = v; }
  static void noticed(EnemyGroup& group, bool v) { group.state_.isTriggle = v; }
};

}  // namespace test
