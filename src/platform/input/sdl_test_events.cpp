#include "platform/input/sdl_test_events.h"

#include <SDL.h>

namespace sd {

namespace {
bool Push(SDL_Event& e) {
  e.common.timestamp = SDL_GetTicks();
  return SDL_PushEvent(&e) == 1;
}
Uint32 FirstWindowId() {
  // The window the render system made, if any; 0 otherwise.
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_GetWindowFromID(id)) return id;
  return 0;
}
}  // namespace

bool SdlTestEvents::InitVideo() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

void SdlTestEvents::QuitVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

bool SdlTestEvents::PushFinger(Finger kind, int64_t sdlFingerId, float x, float y) {
  SDL_Event e{};
  e.type = kind == Finger::Down ? SDL_FINGERDOWN : (kind == Finger::Motion ? SDL_FINGERMOTION : SDL_FINGERUP);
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
  e.button.button = static_cast<Uint8>(button);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  return Push(e);
}

bool SdlTestEvents::PushWindow(Window kind, int width, int height) {
  SDL_Event e{};
  if (kind == Window::Close) {
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
  } else {
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind == Window::FocusLost     ? SDL_WINDOWEVENT_FOCUS_LOST
                     : kind == Window::FocusGained ? SDL_WINDOWEVENT_FOCUS_GAINED
                                                   : SDL_WINDOWEVENT_SIZE_CHANGED;
  }
  e.window.windowID = FirstWindowId();
  e.window.data1 = width;
  e.window.data2 = height;
  return Push(e);
}

bool SdlTestEvents::PushQuit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  return Push(e);
}

}  // namespace sd
