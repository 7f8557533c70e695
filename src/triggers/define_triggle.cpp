/*
 * Answers an enemy's contact with AttackDead on that enemy, then the runner's hit reaction.
 */
#include "triggers/define_triggle.h"

#include "enemy/enemy_ai.h"
#include "flow/game_tack_manager.h"
#include "platform/core/reflection.h"
#include "player/charactor_controller.h"
#include "triggers/triggle_contact.h"

SD_COMPONENT(DefineTriggle) {}

void DefineTriggle::OnTriggerEnter(sd::Collider& other) {
  EnemyAi* enemy = EnemyOf(other);
  if (!enemy) return;
  enemy->AttackDead();
  GameTackManager* level = GameTackManager::Instance();
  // Unlike PullEffectiveBody, PlayHiteffct leaves the grab count alone.
  if (CharactorController* runner = level ? level->m_kCharacterController.get() : nullptr)
    runner->PlayHiteffct(enemy->gameObject());
}
