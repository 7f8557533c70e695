#pragma once
// Every kind of pickup, one row each: the item trigger plays the row's sound, the runner
// starts, counts down and ends the row's effect, the bot reads what the row is worth to it
// and the content check finds the row's template and its time. A new kind is a value of
// Pickup::ItemType, its row in pickup_kinds.cpp, its effect on the runner and its template.
#include <span>

#include "player/pickup.h"

class AudioManager;
class CharactorController;

struct PickupKind {
  using Start = void (CharactorController::*)(Pickup&);
  using Step = void (CharactorController::*)();
  using Test = bool (*)(const CharactorController&);

  Pickup::ItemType type;
  // The pickup's field with the seconds the effect lasts (nullptr: nothing lasts), and that
  // field's name in content, for the content check's messages.
  float Pickup::*seconds;
  const char* secondsField;
  // On the runner: the starter; the per-frame countdown (nullptr when a step of its own
  // counts the time, as the glide does after its climb); whether the effect is on, as the
  // end at the next pickup or obstacle asks it; and the ender.
  Start start;
  Step countdown;
  Test on;
  Step finish;
  // Under resources/, the template that levels place for this kind (nullptr: none).
  const char* prop;
  // Played when the runner takes it (nullptr: silent).
  void (AudioManager::*sound)();
  // The bot heads for it as for a jump pad (a glider may be the only way over a drop)
  // instead of taking it only when it lies near its line.
  bool botGoal;
};

// Every row, in the order the runner ends effects and counts them down (the disguise's
// before the shield's).
std::span<const PickupKind> PickupKinds();
// The row of `type`, nullptr for a value that has none.
const PickupKind* FindPickupKind(Pickup::ItemType type);
