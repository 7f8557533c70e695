#pragma once
// Receives the animation events of an enemy's clips: the end of an attack.
#include "platform/core/component.h"
#include "platform/core/object.h"

class EnemyAi;

// On the enemy's animator object; the enemy sets itself here at creation and reset.
class EnemyAnimationEvent : public sd::Component {
 public:
  sd::Ref<EnemyAi> m_kEnemy;

  void SetEnemyAi(EnemyAi* ai);
  // The attack clip has ended: the enemy goes back to the chase.
  void OnAttackEndEvent();
  // Placed on clips; the guards do not move by their animation.
  void NeedApplyAnimationMove() {}
};
