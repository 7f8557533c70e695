#pragma once
// The desktop and phone back-end of Haptics, on SDL: the first game controller that can
// rumble, else the first haptic device that can (a phone's vibrator is one).
#include "platform/input/haptics.h"

struct _SDL_GameController;
struct _SDL_Haptic;

namespace sd {

// Opens nothing until the first rumble, so that a player who never feels one (Haptics off,
// no device) pays no start-up time for the device scan. A device unplugged since is let go
// and the next rumble looks again. Installs itself while it lives.
class SdlHaptics final : public Haptics {
 public:
  SdlHaptics();
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  bool Rumble(HapticPulse pulse) override;

 private:
  bool Open();
  void Close();
  _SDL_GameController* controller_ = nullptr;
  _SDL_Haptic* haptic_ = nullptr;
  bool started_ = false;  // SDL's controller and haptic subsystems are ours to quit
  bool unavailable_ = false;
};

}  // namespace sd
