#pragma once
// A simple enemy that runs a queue of states one after the other. It starts with one idle
// second; a state queued with PopAIState runs after it.
#include <deque>
#include <memory>

#include "enemy/ai_state.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace sd {
class Animator;
}

// On any object; works on its own. Shares ownership of its queued, current and previous
// states (right after a change the previous and the current one can be the same state).
class EnemyController : public sd::Component {
 public:
  sd::Ref<sd::Animator> m_kAnimator;  // set in the scene

  // Queues `state` behind the others (it adds; the name is the content's).
  void PopAIState(std::shared_ptr<AIState> state);
  void PlayIdle();

  // Read-only views for tests.
  AIState* currentState() const { return m_kCurrentState.get(); }
  AIState* previousState() const { return m_kPrestate.get(); }
  size_t queued() const { return m_AiStates.size(); }

  // Creation: the idle second starts.
  void Awake() override;
  // A finished state is left and the next one entered; with none queued the controller
  // stops (it has nothing left to run).
  void Update() override;

 private:
  std::deque<std::shared_ptr<AIState>> m_AiStates;
  std::shared_ptr<AIState> m_kCurrentState;
  std::shared_ptr<AIState> m_kPrestate;
};
