/*
 * Lights the pickup's effect, plays the sound its kind names and hands the pickup to the runner
 * that touched it.
 */
#include "triggers/item_triggle.h"

#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/physics/collider.h"
#include "player/charactor_controller.h"
#include "player/pickup_kinds.h"
#include "triggers/triggle_contact.h"
#include "ui/audio_manager.h"

SD_COMPONENT(ItemTriggle) {
  t.Field("m_effect", static_cast<sd::Ref<sd::GameObject> ItemTriggle::*>(&Pickup::m_effect));
  t.Field("m_ItemType", static_cast<Pickup::ItemType ItemTriggle::*>(&Pickup::m_ItemType));
  t.Field("m_DurTime", static_cast<float ItemTriggle::*>(&Pickup::m_DurTime));
  t.Field("m_Height", static_cast<float ItemTriggle::*>(&Pickup::m_Height));
  t.Field("m_RoadId", static_cast<int32_t ItemTriggle::*>(&Pickup::m_RoadId));
}

void ItemTriggle::OnTriggerEnter(sd::Collider& other) {
  sd::Log::Debug(other.gameObject().name());
  CharactorController* runner = RunnerOf(other);
  // A flying runner gets no effect, sound or buff from this entry.
  if (!runner || runner->moveType() == MoveType::FLYMOVE) return;
  if (sd::GameObject* effect = m_effect.get()) effect->SetActive(true);
  const PickupKind* kind = FindPickupKind(m_ItemType);
  // The kind holds a pointer to an AudioManager method; an unknown kind or one without a sound
  // stays silent, yet the runner is still told of the pickup.
  if (AudioManager* audio = AudioManager::Instance(); audio && kind && kind->sound) (audio->*kind->sound)();
  runner->EnterBuffTriggleEvent(*this);
}
