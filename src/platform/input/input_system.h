#pragma once
// The input step of every frame: SDL events, the replay script and injected events become
// the frame's touches and mouse state (read through Input).
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/input/input_recorder.h"
#include "platform/input/input_script.h"
#include "platform/input/sdl_haptics.h"

namespace sd {

// Owned by the engine. While it exists, Input::Inject* and SDL events are queued; when it
// goes, the input state is cleared, so that the next engine starts with no touch down.
// It also owns the rumble of the devices it reads (installed as Haptics while it lives).
class InputSystem final : public EngineSystem {
 public:
  InputSystem();
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // Replays `script` from the frame it is given on (see input_script.h for the format).
  // A script with app events starts SDL's event subsystem if nothing else has.
  void SetScript(InputScript script);
  bool hasScript() const { return hasScript_; }
  // Writes every frame's input to `path` from now on (see input_recorder.h).
  Status Record(const std::string& path, const std::string& header, int64_t clockStart = -1);

  void OnAppBackground(bool background) override;

  void OnInput() override;
  bool WaitForEvents(double seconds) override;

 private:
  void PushAppEvents(int64_t frame);
  InputScript script_;
  InputRecorder recorder_;
  SdlHaptics haptics_;
  int64_t awayFrame_ = 0;
  double awaySince_ = 0;  // wall clock, seconds
  bool hasScript_ = false, startedEvents_ = false;
};

}  // namespace sd
