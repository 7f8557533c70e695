#pragma once
// SDL's event queue, drained once per frame: touches and mouse go to the input state,
// every event also goes to the listeners (the window system). Engine layer only.
#include <SDL.h>

#include <cstdint>
#include <functional>

namespace sd {

class SdlEvents {
 public:
  using Listener = std::function<void(const SDL_Event&)>;
  // The listener is called for every event until removed.
  static int AddListener(Listener l);
  static void RemoveListener(int id);
  // Drains SDL's queue. Called once per frame by the input system, or by the window when
  // there is no input system. Does nothing while SDL's event subsystem is not running.
  // Listeners must not add or remove listeners while they are called.
  static void Pump();
  // One SDL event into input events (positions in pixels, origin bottom left).
  static void Translate(const SDL_Event& e);
  // Forgets which SDL fingers map to which finger ids.
  static void ResetFingers();
};

}  // namespace sd
