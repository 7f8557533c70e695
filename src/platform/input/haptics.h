#pragma once
// Rumble on the device the player holds: a phone's vibration motor, a game controller's
// motors, a haptic device. Whatever back-end is installed stands behind Get(); without one,
// and on a machine without such a device, a rumble does nothing and says nothing.
#include <cstdint>

namespace sd {

// One rumble as the game asks for it.
struct HapticPulse {
  float strength = 1;    // [0, 1], the motors' share of full power; clamped
  uint32_t millis = 0;   // [Limit] Haptics::kMaxPulseMillis; 0 asks for nothing
  bool operator==(const HapticPulse&) const = default;
};

class Haptics {
 public:
  // A rumble longer than this is cut to it: a stuck motor is worse than a short one.
  static constexpr uint32_t kMaxPulseMillis = 2000;

  virtual ~Haptics() = default;

  // The installed back-end, or one that does nothing. Never null.
  static Haptics& Get();
  // Not owned; the back-end must stay alive until it is uninstalled. Installs nest: Get()
  // is the latest one still installed, and uninstalling another one leaves it in place.
  static void Install(Haptics* haptics);
  static void Uninstall(Haptics* haptics);

  // Starts `pulse`, clamped to the limits above, replacing a rumble still running. Returns
  // whether a device took it; false (never an error) where there is none.
  virtual bool Rumble(HapticPulse pulse) = 0;
};

// `pulse` within the limits Rumble documents.
HapticPulse Clamped(HapticPulse pulse);

}  // namespace sd
