#include "platform/input/sdl_haptics.h"

#include <SDL.h>

#include <cstdint>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sd {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC;
}  // namespace

SdlHaptics::SdlHaptics() { Install(this); }

SdlHaptics::~SdlHaptics() {
  Uninstall(this);
  Close();
  if (started_) SDL_QuitSubSystem(kSubsystems);
}

void SdlHaptics::Close() {
  if (controller_) SDL_GameControllerClose(controller_);
  if (haptic_) SDL_HapticClose(haptic_);
  controller_ = nullptr;
  haptic_ = nullptr;
}

bool SdlHaptics::Open() {
  if (controller_ && SDL_GameControllerGetAttached(controller_)) return true;
  if (haptic_) return true;
  Close();
  if (!started_) {
    if (unavailable_) return false;
    if (SDL_InitSubSystem(kSubsystems) != 0) {
      // A build or a machine without these subsystems simply has nothing to rumble.
      unavailable_ = true;
      return false;
    }
    started_ = true;
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* c = SDL_GameControllerOpen(i);
    if (c && SDL_GameControllerHasRumble(c)) {
      controller_ = c;
      return true;
    }
    if (c) SDL_GameControllerClose(c);
  }
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* h = SDL_HapticOpen(i);
    if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
      haptic_ = h;
      return true;
    }
    if (h) SDL_HapticClose(h);
  }
  return false;
}

bool SdlHaptics::Rumble(HapticPulse pulse) {
  pulse = Clamped(pulse);
  if (pulse.millis == 0 || pulse.strength <= 0) return false;
#ifdef __EMSCRIPTEN__
  // In a browser the page's vibrator, where the device has one (a phone's; a desktop's
  // browser has none, or says no). It knows no strength.
  // Outside a page (node) there is no navigator at all.
  return EM_ASM_INT(
             {
               var n = typeof navigator !== "undefined" ? navigator : null;
               return (n && n.vibrate && n.vibrate($0)) ? 1 : 0;
             },
             pulse.millis) != 0;
#endif
  if (!Open()) return false;
  if (controller_) {
    const auto power = static_cast<Uint16>(pulse.strength * UINT16_MAX);
    return SDL_GameControllerRumble(controller_, power, power, pulse.millis) == 0;
  }
  return SDL_HapticRumblePlay(haptic_, pulse.strength, pulse.millis) == 0;
}

}  // namespace sd
