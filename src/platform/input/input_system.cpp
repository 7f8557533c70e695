/*
 * Runs the input step of a frame and ties its lifetime to the process-wide InputState and
 * SdlEvents. The constructor clears both and starts accepting events; the destructor stops and
 * clears them again. Each OnInput collects events from SDL and the script into InputState, lets
 * the recorder capture them, and then builds the frame. The registration at the end creates the
 * system from the engine options and gives up with a quit request if the script or the recording
 * cannot be opened.
 */
#include "platform/input/input_system.h"

#include <SDL.h>

#include <chrono>

#include "platform/core/log.h"
#include "platform/core/system_registry.h"
#include "platform/core/time.h"
#include "platform/core/wall_clock.h"
#include "platform/input/input_state.h"
#include "platform/input/sdl_events.h"
#include "platform/input/sdl_test_events.h"

namespace sd {

InputSystem::InputSystem() {
  InputState::Global().Reset();
  InputState::Global().SetAccepting(true);
  SdlEvents::ResetFingers();
  SdlEvents::ResetAppState();
}

InputSystem::~InputSystem() {
  recorder_.Close(static_cast<int64_t>(Time::frameCount()));
  InputState::Global().SetAccepting(false);
  InputState::Global().Reset();
  SdlEvents::ResetFingers();
  SdlEvents::ResetAppState();
  // SDL counts subsystem starts, so this gives back only the one that SetScript took and leaves
  // other users running.
  if (startedEvents_) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

void InputSystem::SetScript(InputScript script) {
  script_ = std::move(script);
  hasScript_ = true;
  // The timer part is needed for the delayed events of PushAppEvents. Testing startedEvents_ keeps
  // a second script from taking a second reference, since the destructor releases one.
  if (!script_.appEvents().empty() && !startedEvents_)
    startedEvents_ = SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
}

Status InputSystem::Record(const std::string& path, const std::string& header, int64_t clockStart) {
  return recorder_.Open(path, header, clockStart);
}

namespace {
double WallSeconds() {
  // A steady clock does not jump when the system date is changed. Its zero point is arbitrary, so
  // only differences between two readings mean anything.
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void InputSystem::OnAppBackground(bool background) {
  if (!recorder_.open()) return;
  if (background) {
    // The frame is noted on leaving but written on return, when the length of the absence is
    // known.
    awayFrame_ = static_cast<int64_t>(Time::frameCount());
    awaySince_ = WallSeconds();
  } else {
    recorder_.AppAway(awayFrame_, WallSeconds() - awaySince_);
  }
}

void InputSystem::PushAppEvents(int64_t frame) {
  using K = ScriptedAppEvent::Kind;
  using W = SdlTestEvents::Window;
  using A = SdlTestEvents::App;
  size_t n = 0;
  const ScriptedAppEvent* ev = script_.TakeAppEvents(frame, n);
  for (size_t i = 0; i < n; ++i) {
    const ScriptedAppEvent& a = ev[i];
    bool ok = true;
    switch (a.kind) {
      case K::Background:
        // The first half is queued now and the return comes from timers, a.seconds of real time
        // later. The && chain stops at the first failure, so no return is scheduled for a
        // departure that could not be sent.
        ok = SdlTestEvents::PushApp(A::WillEnterBackground) && SdlTestEvents::PushApp(A::DidEnterBackground) &&
             SdlTestEvents::PushAppLater(a.seconds, A::WillEnterForeground) &&
             SdlTestEvents::PushAppLater(a.seconds, A::DidEnterForeground);
        break;
      case K::Minimize:
        ok = SdlTestEvents::PushWindow(W::Minimized) && SdlTestEvents::PushWindowLater(a.seconds, W::Restored);
        break;
      case K::Hide:
        ok = SdlTestEvents::PushWindow(W::Hidden) && SdlTestEvents::PushWindowLater(a.seconds, W::Shown);
        break;
      case K::FocusLost:
        // Unlike Background, Minimize and Hide, a lost focus schedules no return; the script names
        // FocusGained itself.
        ok = SdlTestEvents::PushWindow(W::FocusLost);
        break;
      case K::FocusGained:
        ok = SdlTestEvents::PushWindow(W::FocusGained);
        break;
      case K::Close:
        ok = SdlTestEvents::PushWindow(W::Close);
        break;
      case K::Quit:
        ok = SdlTestEvents::PushQuit();
        break;
    }
    if (!ok) Log::Errorf("input script: an app event of frame {} could not be sent: {}", frame, SDL_GetError());
  }
}

void InputSystem::OnInput() {
  InputState& s = InputState::Global();
  const auto frame = static_cast<int64_t>(Time::frameCount());
  // Pushed before the pump, so that the frame that names them also sees them.
  if (hasScript_) PushAppEvents(frame);
  SdlEvents::Pump();
  if (hasScript_) script_.Feed(frame, s);
  // Must run after all sources have queued and before BuildFrame, which moves the fresh mark past
  // these events.
  recorder_.Capture(frame, s);
  s.BuildFrame();
}

bool InputSystem::WaitForEvents(double seconds) { return SdlEvents::WaitAndPump(seconds); }

SD_ENGINE_SYSTEM(InputSystem, Input) {
  auto sys = std::make_unique<InputSystem>();
  const std::string& path = engine.options().inputScript;
  if (!path.empty()) {
    InputScript script;
    if (Status loaded = script.LoadFile(path); !loaded.ok()) {
      Log::Errorf("{}: {}", engine.options().names.inputScript, loaded.error);
      engine.RequestQuit(2);
      return nullptr;
    }
    Log::Infof("replaying {} input events from {}", script.events().size(), path);
    // A fixed-step replay lives the recorded run's dates, unless it was given a clock.
    if (engine.options().fixedDt > 0 && engine.options().clock < 0 && script.recordedClock() >= 0)
      WallClock::Fix(script.recordedClock());
    // The move empties the local script, so its event count and recorded clock are read before
    // this.
    sys->SetScript(std::move(script));
  }
  const EngineOptions& o = engine.options();
  if (!o.inputRecord.empty()) {
    // The start time is read after a replay may have fixed the clock above.
    if (Status r = sys->Record(o.inputRecord, o.recordHeader, WallClock::startSeconds()); !r.ok()) {
      Log::Errorf("{}: {}", o.names.inputRecord, r.error);
      engine.RequestQuit(2);
      return nullptr;
    }
  }
  return sys;
}

}  // namespace sd
