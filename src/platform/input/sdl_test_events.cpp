/*
 * Builds SDL events by hand and pushes them into SDL's queue, where SdlEvents::Pump meets them
 * like a device's own. The direct functions fill an event and push it at once. The Later functions
 * pack the few fields they need into a timer's pointer-sized parameter, and the timer callback
 * rebuilds and pushes the event.
 */
#include "platform/input/sdl_test_events.h"

#include <SDL.h>

namespace sd {

namespace {
bool Push(SDL_Event& e) {
  e.common.timestamp = SDL_GetTicks();
  // SDL returns 1 only when the event was added; 0 means a filter dropped it, which counts as a
  // failure here too.
  return SDL_PushEvent(&e) == 1;
}
Uint32 FirstWindowId() {
  // The window the render system made, if any; 0 otherwise.
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_GetWindowFromID(id)) return id;
  // With id 0, SdlEvents finds no window and leaves mouse coordinates unscaled.
  return 0;
}
}  // namespace

bool SdlTestEvents::InitVideo() {
  // The hint has to be set before the start, because SDL picks its video driver there.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

void SdlTestEvents::QuitVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

bool SdlTestEvents::PushFinger(Finger kind, int64_t sdlFingerId, float x, float y) {
  SDL_Event e{};
  e.type = kind == Finger::Down ? SDL_FINGERDOWN : (kind == Finger::Motion ? SDL_FINGERMOTION : SDL_FINGERUP);
  // Must differ from SDL_MOUSE_TOUCHID, or Translate would drop the event as made from the mouse.
  e.tfinger.touchId = 77;
  e.tfinger.fingerId = sdlFingerId;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.pressure = 1;
  e.tfinger.windowID = FirstWindowId();
  return Push(e);
}

bool SdlTestEvents::PushMouseMotion(int x, int y, bool fromTouch) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = FirstWindowId();
  // SDL_TOUCH_MOUSEID makes Translate skip the event, since the touch is reported on its own.
  e.motion.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
  e.motion.x = x;
  e.motion.y = y;
  return Push(e);
}

bool SdlTestEvents::PushMouseButton(bool down, int button, int x, int y, bool fromTouch) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = FirstWindowId();
  e.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
  // This is SDL's number, not the game's: 3 (right) reaches InputState as button 1.
  e.button.button = static_cast<Uint8>(button);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  return Push(e);
}

namespace {

Uint8 WindowEventCode(SdlTestEvents::Window kind) {
  using W = SdlTestEvents::Window;
  switch (kind) {
    case W::FocusLost:
      return SDL_WINDOWEVENT_FOCUS_LOST;
    case W::FocusGained:
      return SDL_WINDOWEVENT_FOCUS_GAINED;
    case W::Close:
      return SDL_WINDOWEVENT_CLOSE;
    case W::Resized:
      return SDL_WINDOWEVENT_SIZE_CHANGED;
    case W::Minimized:
      return SDL_WINDOWEVENT_MINIMIZED;
    case W::Restored:
      return SDL_WINDOWEVENT_RESTORED;
    case W::Hidden:
      return SDL_WINDOWEVENT_HIDDEN;
    case W::Shown:
      return SDL_WINDOWEVENT_SHOWN;
  }
  return SDL_WINDOWEVENT_NONE;
}

Uint32 AppEventType(SdlTestEvents::App kind) {
  using A = SdlTestEvents::App;
  switch (kind) {
    case A::WillEnterBackground:
      return SDL_APP_WILLENTERBACKGROUND;
    case A::DidEnterBackground:
      return SDL_APP_DIDENTERBACKGROUND;
    case A::WillEnterForeground:
      return SDL_APP_WILLENTERFOREGROUND;
    case A::DidEnterForeground:
      return SDL_APP_DIDENTERFOREGROUND;
    case A::Terminating:
      return SDL_APP_TERMINATING;
  }
  return SDL_FIRSTEVENT;
}

// A timer's event travels in its parameter (type, window id, window event code), so that
// a timer that never fires leaves nothing behind and the timer thread reads no window list.
uintptr_t Pack(Uint32 type, Uint8 windowEvent) {
  // The type sits above bit 16, the window id in bits 8 to 15 and the event code in the low byte,
  // so all fits 32 bits. SDL_WINDOWEVENT (0x200) for window 1 with SDL_WINDOWEVENT_RESTORED (9)
  // packs to 0x02000109. The window is the one found when the timer is set, and FirstWindowId
  // stays below 64, so the mask loses nothing.
  return (uintptr_t(type) << 16) | (uintptr_t(FirstWindowId() & 0xff) << 8) | windowEvent;
}

Uint32 PushPacked(Uint32 /*interval*/, void* param) {
  const auto packed = reinterpret_cast<uintptr_t>(param);
  SDL_Event e{};
  e.type = static_cast<Uint32>(packed >> 16);
  // Application events carry only their type, so the window bits are ignored for them.
  if (e.type == SDL_WINDOWEVENT) {
    e.window.windowID = static_cast<Uint32>((packed >> 8) & 0xff);
    e.window.event = static_cast<Uint8>(packed & 0xff);
  }
  Push(e);
  return 0;  // once
}

// Turns seconds into whole milliseconds, at least 1 and at most 1e7, which keeps the cast in
// range: 2.5 gives 2500, and 0 or less gives 1. True means that the timer was made, not that its
// event has been queued.
bool Later(double seconds, uintptr_t packed) {
  const double ms = seconds > 0 ? seconds * 1000.0 : 0.0;
  const Uint32 delay = static_cast<Uint32>(ms < 1e7 ? ms : 1e7);
  return SDL_AddTimer(delay > 0 ? delay : 1, PushPacked, reinterpret_cast<void*>(packed)) != 0;
}

}  // namespace

bool SdlTestEvents::PushWindow(Window kind, int width, int height) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = WindowEventCode(kind);
  e.window.windowID = FirstWindowId();
  // Carry the new size for Resized.
  e.window.data1 = width;
  e.window.data2 = height;
  return Push(e);
}

bool SdlTestEvents::PushApp(App kind) {
  SDL_Event e{};
  e.type = AppEventType(kind);
  return Push(e);
}

bool SdlTestEvents::PushQuit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  return Push(e);
}

bool SdlTestEvents::PushWindowLater(double seconds, Window kind) {
  return Later(seconds, Pack(SDL_WINDOWEVENT, WindowEventCode(kind)));
}

bool SdlTestEvents::PushAppLater(double seconds, App kind) { return Later(seconds, Pack(AppEventType(kind), 0)); }

}  // namespace sd
