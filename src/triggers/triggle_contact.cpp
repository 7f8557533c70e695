/*
 * Maps a touching collider to its owner by component lookup, giving nullptr when the component is
 * absent.
 */
#include "triggers/triggle_contact.h"

#include "enemy/enemy_ai.h"
#include "platform/physics/collider.h"
#include "player/charactor_controller.h"

CharactorController* RunnerOf(sd::Collider& other) { return other.gameObject().GetComponent<CharactorController>(); }

EnemyAi* EnemyOf(sd::Collider& other) {
  // An object at the top of the scene has no parent to ask.
  sd::GameObject* parent = other.gameObject().parent();
  return parent ? parent->GetComponent<EnemyAi>() : nullptr;
}
