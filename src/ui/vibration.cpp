/*
 * Turns a moment into a fixed strength and length, and sends that pulse only while the stored
 * switch equals 1.
 */
#include "ui/vibration.h"

#include "data/stored_keys.h"
#include "platform/core/stored_settings.h"

sd::HapticPulse VibrationPulse(VibrationMoment moment) {
  switch (moment) {
    case VibrationMoment::Grab:
      return {0.7f, 150};
    case VibrationMoment::Fall:
      return {1.0f, 400};
    case VibrationMoment::Win:
      return {0.5f, 250};
  }
  // Reached only by a value outside the three enumerators.
  return {};
}

void Vibrate(VibrationMoment moment) {
  if (sd::StoredSettings::GetInt(StoredKeys::Haptics, StoredKeys::HapticsDefault) != 1) return;
  // Whether a device took it changes nothing in the game.
  (void)sd::Haptics::Get().Rumble(VibrationPulse(moment));
}
