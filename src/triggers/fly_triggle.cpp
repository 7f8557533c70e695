#include "triggers/fly_triggle.h"

#include "enemy/enemy_ai.h"
#include "flow/level_calls.h"
#include "platform/core/reflection.h"
#include "player/charactor_controller.h"
#include "triggers/triggle_contact.h"

SD_COMPONENT(FlyTriggle) {}

void FlyTriggle::OnTriggerEnter(sd::Collider& other) {
  EnemyAi* enemy = EnemyOf(other);
  if (!enemy) return;
  LevelCalls* level = LevelCalls::Current();
  CharactorController* runner = level ? level->GetMainPlayer() : nullptr;
  // The guards that jump on a caught runner would otherwise count on and restart the fail.
  if (runner && !runner->IsDead()) runner->PullEffectiveBody(enemy->gameObject());
}
