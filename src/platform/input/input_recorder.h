#pragma once
// Writes what reached the input state, frame by frame, in the replay format of
// input_script.h (--record FILE), so that a run by hand or by a bot can be played again.
// Replayed with the same seed and fixed step, the game sees the same events in the same
// frames and takes the same course.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/core/result.h"
#include "platform/input/input_state.h"

namespace sd {

// Main thread only. Allocates nothing per frame: lines are formatted on the stack.
class InputRecorder {
 public:
  InputRecorder() = default;
  ~InputRecorder() { Close(-1); }
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Replaces `path`; `header` (may be empty) is written as a // comment line, then, when
  // `clockStart` >= 0, the clock line that carries the run's start second. The error is
  // "cannot open PATH for writing: why".
  Status Open(const std::string& path, const std::string& header, int64_t clockStart = -1);
  bool open() const { return file_ != nullptr; }
  // The events queued into `state` since its last frame was built, as events of `frame`.
  // Call right before BuildFrame. Positions keep every bit of their float value.
  void Capture(int64_t frame, const InputState& state);
  // The app left the screen at `frame` and came back `seconds` (wall time) later.
  void AppAway(int64_t frame, double seconds);
  // Ends the recording; lastFrame >= 1 adds a quit at that frame, so that a replay stops
  // where the recorded run stopped. A failed write is one error (OutputFailures).
  void Close(int64_t lastFrame);

 private:
  void Line(const char* text, int length);
  FILE* file_ = nullptr;
  std::string path_;
  bool failed_ = false;
};

}  // namespace sd
