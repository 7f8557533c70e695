#include "platform/input/sdl_events.h"

#include <array>
#include <map>

#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/input/input_state.h"

namespace sd {

namespace {

struct PumpState {
  std::map<int, SdlEvents::Listener> listeners;
  int nextId = 1;
  // SDL finger ids are large and arbitrary; games expect 0, 1, 2 ... in the order fingers land.
  std::array<SDL_FingerID, InputState::kMaxTouches> fingers{};
  std::array<bool, InputState::kMaxTouches> used{};
  unsigned away = 0;  // why the app is off the screen, kWindowHidden | kAppBackground
};
// Separate bits, so that one reason can end while the other still holds.
constexpr unsigned kWindowHidden = 1, kAppBackground = 2;
PumpState& P() {
  static PumpState p;
  return p;
}

// Finds the slot of a known finger, or with allocate takes the lowest free one. If fingers A and B
// hold 0 and 1 and A lifts, the next finger gets 0. Returns -1 for an unknown finger without
// allocate, or when all slots are taken. An entry in fingers counts only while its used flag is
// set.
int FingerSlot(SDL_FingerID f, bool allocate) {
  auto& p = P();
  for (int i = 0; i < InputState::kMaxTouches; ++i)
    if (p.used[i] && p.fingers[i] == f) return i;
  if (!allocate) return -1;
  for (int i = 0; i < InputState::kMaxTouches; ++i)
    if (!p.used[i]) {
      p.used[i] = true;
      p.fingers[i] = f;
      return i;
    }
  return -1;
}

// Window coordinates (points, origin top left) to drawable pixels, origin bottom left.
Vector2 MousePixels(Uint32 windowId, int x, int y) {
  float sx = 1, sy = 1;
  if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    if (ww > 0 && wh > 0 && dw > 0 && dh > 0) {
      sx = float(dw) / float(ww);
      sy = float(dh) / float(wh);
    }
  }
  // With a window of 400 by 300 points, a drawable of 800 by 600 and a screen height of 600, the
  // point (50, 100) becomes (100, 400). Without a known window the scale stays 1.
  return {float(x) * sx, float(Screen::height()) - float(y) * sy};
}

// SDL numbers the middle button before the right one; here right is 1 and middle is 2. The results
// stay below InputState::kMaxButtons, and Translate drops a -1.
int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    case SDL_BUTTON_X1:
      return 3;
    case SDL_BUTTON_X2:
      return 4;
    default:
      return -1;
  }
}

void CancelAllFingers() {
  auto& p = P();
  for (int i = 0; i < InputState::kMaxTouches; ++i)
    if (p.used[i]) {
      const Touch* t = InputState::Global().FindTouch(i);
      InputState::Global().Queue({RawInputEvent::Kind::TouchCancel, i, t ? t->position : Vector2{}});
      // With the slot freed, later motion or lift events of this finger find no slot and are
      // ignored until it lands again.
      p.used[i] = false;
    }
}

void SetAway(unsigned reason, bool on) {
  auto& p = P();
  // If the window is hidden (1) and the app goes to the background (2), away is 3; coming to the
  // foreground leaves 1, so the engine stays in the background until the window shows too. The
  // will and did events set the same bit, so getting both does no harm.
  p.away = on ? (p.away | reason) : (p.away & ~reason);
  if (on) CancelAllFingers();
  if (Engine* e = Engine::Current()) e->SetInBackground(p.away != 0);
}

// Created on first use and kept for the life of the process. It is null if SDL could not make it,
// which WaitAndPump checks.
SDL_sem* WakeSemaphore() {
  static SDL_sem* s = SDL_CreateSemaphore(0);
  return s;
}

// Runs on whichever thread adds the event, so it does no more than post. SDL ignores a watch's
// return value.
int WakeOnEvent(void*, SDL_Event*) {
  SDL_SemPost(WakeSemaphore());
  return 0;
}

bool AnyEventQueued() {
  // SDL's own poll sentinel is no event of ours.
  return SDL_HasEvents(SDL_FIRSTEVENT, SDL_POLLSENTINEL - 1) || SDL_HasEvents(SDL_USEREVENT, SDL_LASTEVENT);
}

}  // namespace

int SdlEvents::AddListener(Listener l) {
  // Ids are not reused after removal, and the map is ordered by id, so listeners are called in the
  // order they were added.
  int id = P().nextId++;
  P().listeners.emplace(id, std::move(l));
  return id;
}

void SdlEvents::RemoveListener(int id) { P().listeners.erase(id); }

// Queues no cancels, unlike CancelAllFingers; InputSystem clears the touches themselves through
// InputState::Reset.
void SdlEvents::ResetFingers() { P().used.fill(false); }

void SdlEvents::Translate(const SDL_Event& e) {
  using K = RawInputEvent::Kind;
  InputState& s = InputState::Global();
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // made up from the mouse, which we read directly
      // SDL gives fractions of the window from the top left. On a screen 600 pixels high, y = 0.25
      // becomes 0.75 * 600 = 450 from the bottom.
      const Vector2 pos{e.tfinger.x * float(Screen::width()), (1.0f - e.tfinger.y) * float(Screen::height())};
      // Only a landing finger may take a slot, so a stray motion or lift does not start a touch.
      const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (slot < 0) return;
      if (e.type == SDL_FINGERDOWN)
        s.Queue({K::TouchDown, slot, pos});
      else if (e.type == SDL_FINGERMOTION)
        s.Queue({K::TouchMove, slot, pos});
      else {
        s.Queue({K::TouchUp, slot, pos});
        // The next finger may reuse this slot in the same batch; InputState then holds its down
        // back until the ended touch has been shown.
        P().used[slot] = false;
      }
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // a touch, already handled as one
      s.Queue({K::MouseMove, 0, MousePixels(e.motion.windowID, e.motion.x, e.motion.y)});
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      const int b = ButtonIndex(e.button.button);
      if (b < 0) return;
      s.Queue({e.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp, b,
               MousePixels(e.button.windowID, e.button.x, e.button.y)});
      return;
    }
    case SDL_WINDOWEVENT:
      // A finger still down when the window goes away will never report its lift.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelAllFingers();
      return;
    default:
      return;
  }
}

void SdlEvents::HandleAppEvent(const SDL_Event& e) {
  auto quit = [] {
    if (Engine* en = Engine::Current()) en->RequestQuit(0);
  };
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      quit();
      return;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      SetAway(kAppBackground, true);
      return;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      SetAway(kAppBackground, false);
      return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          quit();
          return;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          SetAway(kWindowHidden, true);
          return;
        // A window that shows, is exposed or takes the focus is on the screen again.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetAway(kWindowHidden, false);
          return;
        default:
          return;
      }
    default:
      return;
  }
}

bool SdlEvents::WaitAndPump(double seconds) {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return false;
  // A zero wait is a look and needs no semaphore, which SDL without threads (the page) has
  // not: there the page's own loop brings events between frames, and only a look sees that
  // the page is back.
  SDL_sem* sem = seconds > 0 ? WakeSemaphore() : nullptr;
  if (!sem) {
    Pump();
    return seconds <= 0;
  }
  // Watching first, then looking: an event pushed in between still wakes the wait.
  SDL_AddEventWatch(WakeOnEvent, nullptr);
  SDL_PumpEvents();
  if (!AnyEventQueued()) {
    const double ms = seconds > 0 ? seconds * 1000.0 : 0.0;
    SDL_SemWaitTimeout(sem, static_cast<Uint32>(ms < 1e6 ? ms : 1e6));
  }
  SDL_DelEventWatch(WakeOnEvent, nullptr);
  while (SDL_SemTryWait(sem) == 0) {
  }
  Pump();
  return true;
}

void SdlEvents::ResetAppState() { P().away = 0; }

void SdlEvents::Pump() {
  auto& p = P();
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    Translate(e);
    HandleAppEvent(e);
    for (auto& [id, l] : p.listeners) l(e);
  }
}

}  // namespace sd
