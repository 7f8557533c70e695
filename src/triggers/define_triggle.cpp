/*
 * Knocks away an enemy whose grab volume enters, then has the level's main player, if there is
 * one, play its hit reaction against that enemy.
 */
#include "triggers/define_triggle.h"

#include "enemy/enemy_ai.h"
#include "flow/level_calls.h"
#include "platform/core/reflection.h"
#include "player/charactor_controller.h"
#include "triggers/triggle_contact.h"

SD_COMPONENT(DefineTriggle) {}

void DefineTriggle::OnTriggerEnter(sd::Collider& other) {
  EnemyAi* enemy = EnemyOf(other);
  if (!enemy) return;
  enemy->AttackDead();
  LevelCalls* level = LevelCalls::Current();
  if (CharactorController* runner = level ? level->GetMainPlayer() : nullptr) runner->PlayHiteffct(enemy->gameObject());
}
