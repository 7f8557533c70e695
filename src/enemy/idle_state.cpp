/*
 * Holds an enemy still for a set time: entering asks for the idle animation, and ticks run the
 * clock down until the state reports itself finished.
 */
#include "enemy/idle_state.h"

#include "enemy/enemy_controller.h"
#include "platform/core/time.h"

IdleState::IdleState(EnemyController* _control, float time) : control(_control), m_fIdleTime(time) {
  m_stateFinish = false;
}

void IdleState::Enter(AIState*) {
  if (EnemyController* c = control.get()) c->PlayIdle();
}

void IdleState::Tick(AIState*) {
  if (m_fIdleTime > 0)
    m_fIdleTime -= sd::Time::deltaTime();
  else
    m_stateFinish = true;
}
