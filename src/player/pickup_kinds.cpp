/*
 * Binds each pickup kind to the runner methods that carry out its effect, as a constant table of
 * member pointers. Code that handles pickups walks the rows or looks one up by type, then calls
 * through the row on its own runner. The table holds no state of its own: whether an effect is on
 * is read from the runner each time.
 */
#include "player/pickup_kinds.h"

#include "player/charactor_controller.h"
#include "ui/audio_manager.h"

using Runner = CharactorController;
using Item = Pickup::ItemType;

// Shirt and shield both test playerType, so only one of them can be on at a time, while the glider
// tests moveType and can overlap either. Null members have to be checked before a call: the glider
// has no countdown, and EMPTY has little beyond its sound.
std::span<const PickupKind> PickupKinds() {
  // A glider taken less than its climb ago is not FLYMOVE yet: the end of effects only
  // takes its time, and its first glide step ends it.
  static constexpr PickupKind kKinds[] = {
      {.type = Item::GLIDER,
       .seconds = &Pickup::m_DurTime,
       .secondsField = "m_DurTime",
       .start = &Runner::OnTrigglGLIDER,
       .countdown = nullptr,
       .on = [](const Runner& r) { return r.moveType() == MoveType::FLYMOVE; },
       .finish = &Runner::FinishGlider,
       .prop = "Props/Pickup_Glider",
       .sound = &AudioManager::Pick,
       .botGoal = true},
      {.type = Item::SHIRT,
       .seconds = &Pickup::m_DurTime,
       .secondsField = "m_DurTime",
       .start = &Runner::OnTriggleChangeMask,
       .countdown = &Runner::MaskState,
       .on = [](const Runner& r) { return r.playerType() == PlayerType::MASK; },
       .finish = &Runner::FinishMask,
       .prop = "Props/Pickup_Shirt",
       .sound = &AudioManager::Pick,
       .botGoal = false},
      {.type = Item::SHIELD,
       .seconds = &Pickup::m_DurTime,
       .secondsField = "m_DurTime",
       .start = &Runner::OnTriggleShieldDefine,
       .countdown = &Runner::DefineState,
       .on = [](const Runner& r) { return r.playerType() == PlayerType::DEFINE; },
       .finish = &Runner::FinishDefine,
       .prop = "Props/Pickup_Shield",
       .sound = &AudioManager::Pick,
       .botGoal = false},
      // Shows its effect and sounds on every entry, and stays.
      {.type = Item::EMPTY,
       .seconds = nullptr,
       .secondsField = nullptr,
       .start = nullptr,
       .countdown = nullptr,
       .on = nullptr,
       .finish = nullptr,
       .prop = nullptr,
       .sound = &AudioManager::Pick,
       .botGoal = false},
  };
  // The array is static, so the span and pointers to its rows stay valid after the return.
  return kKinds;
}

const PickupKind* FindPickupKind(Pickup::ItemType type) {
  // Searched by type because rows do not follow the enum's numbers: SHIELD is 1, but the row at
  // index 1 is SHIRT.
  for (const PickupKind& k : PickupKinds())
    if (k.type == type) return &k;
  return nullptr;
}
