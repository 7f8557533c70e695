/*
 * Passes the end of an attack clip on to the enemy linked by SetEnemyAi, whose SetAttackState then
 * starts the rest before the next chase.
 */
#include "enemy/enemy_animation_event.h"

#include "enemy/enemy_ai.h"
#include "platform/core/reflection.h"

SD_COMPONENT(EnemyAnimationEvent) {
  t.Field("m_kEnemy", &EnemyAnimationEvent::m_kEnemy);
  t.Method("OnAttackEndEvent", &EnemyAnimationEvent::OnAttackEndEvent);
  t.Method("NeedApplyAnimationMove", &EnemyAnimationEvent::NeedApplyAnimationMove);
}

void EnemyAnimationEvent::SetEnemyAi(EnemyAi* ai) { m_kEnemy = ai; }

void EnemyAnimationEvent::OnAttackEndEvent() {
  // Without a linked enemy the event is dropped.
  if (EnemyAi* enemy = m_kEnemy.get()) enemy->SetAttackState(false);
}
