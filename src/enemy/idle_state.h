#pragma once
// Stands idle for a while.
#include "enemy/ai_state.h"
#include "platform/core/object.h"

class IdleState : public AIState {
 public:
  sd::Ref<EnemyController> control;
  float m_fIdleTime = 1;  // seconds left

  IdleState(EnemyController* _control, float time);

  // Plays the controller's idle animation.
  void Enter(AIState* state) override;
  // Counts the frame time down; done on the first tick that finds none left.
  void Tick(AIState* state) override;
  void Exit(AIState*) override {}
};
