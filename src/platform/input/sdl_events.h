#pragma once
// SDL's event queue, drained once per frame: touches and mouse go to the input state, the
// app's comings and goings go to the current engine, every event also goes to the
// listeners (the window system). Engine layer only.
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
  // One SDL event into the current engine's state: a minimised or hidden window, or the
  // platform's will/did-enter-background, sends the app to the background (lifting every
  // finger) until the window is back and the app is in the foreground again; a quit
  // request, a window close or the platform's terminate quits with 0.
  static void HandleAppEvent(const SDL_Event& e);
  // Sleeps until an event is queued (from any thread) or `seconds` pass, then drains the
  // queue as Pump does, and says true; `seconds` <= 0 only drains. False at once when SDL's
  // event subsystem is not running, and false after draining without the sleep when SDL
  // cannot wait (built without threads): the caller sleeps itself. A window system's own
  // events are read when the wait ends, so a caller waits in short slices.
  static bool WaitAndPump(double seconds);
  // Forgets why the app was off the screen (a new engine starts on the screen).
  static void ResetAppState();
  // Forgets which SDL fingers map to which finger ids.
  static void ResetFingers();
};

}  // namespace sd
