#pragma once
// One state of the queue-driven enemy: entered, ticked every frame until it says it is
// done, then left. Each call receives the state that ran before it (or none).
#include <string>

#include "platform/core/object.h"

class EnemyController;

// A plain class owned by the controller's queue.
class AIState {
 public:
  virtual ~AIState() = default;

  sd::Ref<EnemyController> m_enemy;  // read by nothing
  std::string m_sAIStateName;        // read by nothing
  bool m_stateFinish = false;        // set by the state; the controller moves on

  virtual void Enter(AIState* state) = 0;
  virtual void Tick(AIState* state) = 0;
  virtual void Exit(AIState* state) = 0;
};
