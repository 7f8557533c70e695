/*
 * Runs queued states one at a time, in the order they were added. A state is ticked until it sets
 * m_stateFinish; the next Update leaves it and enters its successor in the same call, so the
 * successor's first Tick comes one Update later.
 */
#include "enemy/enemy_controller.h"

#include "enemy/idle_state.h"
#include "platform/anim/animator.h"
#include "platform/core/reflection.h"
#include "player/ani_param.h"

SD_COMPONENT(EnemyController) { t.Field("m_kAnimator", &EnemyController::m_kAnimator); }

void EnemyController::Awake() {
  m_kCurrentState.reset();
  m_kPrestate.reset();
  PopAIState(std::make_shared<IdleState>(this, 1.0f));
  if (!m_kCurrentState && !m_AiStates.empty()) {
    m_kCurrentState = m_AiStates.front();
    m_AiStates.pop_front();
    m_kCurrentState->Enter(m_kPrestate.get());
    m_kPrestate = m_kCurrentState;
  }
}

void EnemyController::PopAIState(std::shared_ptr<AIState> state) {
  if (state) m_AiStates.push_back(std::move(state));
}

void EnemyController::PlayIdle() {
  if (sd::Animator* a = m_kAnimator.get()) a->SetBool(AniParam::i_IdleState, true);
}

void EnemyController::Update() {
  if (!m_kCurrentState) return;
  if (!m_kCurrentState->m_stateFinish) {
    m_kCurrentState->Tick(m_kPrestate.get());
    return;
  }
  // Exit still receives the state that ran before this one, so m_kPrestate may only be replaced
  // afterwards.
  m_kCurrentState->Exit(m_kPrestate.get());
  m_kPrestate = m_kCurrentState;
  if (m_AiStates.empty()) {
    m_kCurrentState.reset();
    return;
  }
  m_kCurrentState = m_AiStates.front();
  m_AiStates.pop_front();
  m_kCurrentState->Enter(m_kPrestate.get());
}
