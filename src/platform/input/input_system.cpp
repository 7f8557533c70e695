#include "platform/input/input_system.h"

#include "platform/core/log.h"
#include "platform/core/system_registry.h"
#include "platform/core/time.h"
#include "platform/input/input_state.h"
#include "platform/input/sdl_events.h"

namespace sd {

InputSystem::InputSystem() {
  InputState::Global().Reset();
  InputState::Global().SetAccepting(true);
  SdlEvents::ResetFingers();
}

InputSystem::~InputSystem() {
  InputState::Global().SetAccepting(false);
  InputState::Global().Reset();
  SdlEvents::ResetFingers();
}

void InputSystem::OnInput() {
  InputState& s = InputState::Global();
  SdlEvents::Pump();
  if (hasScript_) script_.Feed(static_cast<int64_t>(Time::frameCount()), s);
  s.BuildFrame();
}

SD_ENGINE_SYSTEM(InputSystem, Input) {
  auto sys = std::make_unique<InputSystem>();
  const std::string& path = engine.options().inputScript;
  if (!path.empty()) {
    InputScript script;
    std::string why;
    if (!script.LoadFile(path, &why)) {
      Log::Errorf("--input: {}", why);
      engine.RequestQuit(2);
      return nullptr;
    }
    Log::Infof("replaying {} input events from {}", script.events().size(), path);
    sys->SetScript(std::move(script));
  }
  return sys;
}

}  // namespace sd
