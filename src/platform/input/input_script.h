#pragma once
// A recorded or hand-written play: touches and mouse events by frame number, replayed by
// the input system (--input FILE). The file is JSON lines, one event per line; blank lines
// and lines starting with // are skipped:
//
//   {"frame": 10, "type": "touch", "finger": 0, "phase": "began", "x": 360, "y": 300}
//   {"frame": 11, "type": "touch", "finger": 0, "phase": "moved", "x": 360, "y": 420}
//   {"frame": 30, "type": "touch", "finger": 0, "phase": "ended", "x": 360, "y": 420}
//   {"frame": 40, "type": "mouse", "x": 100, "y": 200, "down": true}
//   {"frame": 41, "type": "mouse", "x": 140, "y": 200}
//   {"frame": 50, "type": "mouse", "x": 140, "y": 200, "down": false}
//
// frame: the frame whose input step receives the event; 1 is the first frame (as in --trace).
// touch: "finger" (default 0, 0..9), "phase" one of began / moved / ended / canceled.
// mouse: moves the pointer; "down" presses (true) or releases (false) the button given by
//        "button" (default 0 = primary). Without "down" it only moves.
// x, y:  pixels, origin at the bottom left of the window.
// app:   {"frame": 60, "type": "app", "event": "background", "for": 1.5}
//        the window's and the platform's own events, pushed into SDL's queue: "background"
//        (the platform sends the app away), "minimize" and "hide" (the window) come back
//        after "for" seconds of wall time, pushed from SDL's timer thread while the frame
//        loop sleeps ("for" is required for them, above 0 and at most 600);
//        "focus_lost", "focus_gained", "close" and "quit" happen at once (no "for").
// clock: {"type": "clock", "start": 1798085824} (no frame, at most once) names the second
//        (Unix time) the recorded run's wall clock started at (wall_clock.h); a fixed-step
//        replay reads its dates from there.
// Events of one frame are applied in file order; events of a press and its release in the
// same frame reach readers over two frames (see input.h).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "platform/input/input_state.h"

namespace sd {

struct ScriptedInput {
  int64_t frame = 0;
  RawInputEvent event;
};

struct ScriptedAppEvent {
  enum class Kind { Background, Minimize, Hide, FocusLost, FocusGained, Close, Quit };
  int64_t frame = 0;
  Kind kind = Kind::Background;
  double seconds = 0;  // how long the app stays away (Background, Minimize, Hide)
};

class InputScript {
 public:
  // Reads a whole script; the error is "FILE: line N: what is wrong" for the first bad
  // line (nothing of a bad script is kept).
  Status LoadFile(const std::string& path);
  Status Parse(const std::string& text, const std::string& fileName);

  // Queues the events of `frame` into the input state (each event once, in file order).
  void Feed(int64_t frame, InputState& into);
  // The app events of `frame` (each once, in file order); valid until the next call.
  const ScriptedAppEvent* TakeAppEvents(int64_t frame, size_t& count);
  const std::vector<ScriptedInput>& events() const { return events_; }
  const std::vector<ScriptedAppEvent>& appEvents() const { return appEvents_; }
  // The recorded run's clock start (see above); -1 when the script names none.
  int64_t recordedClock() const { return clock_; }
  bool finished() const { return next_ >= events_.size() && nextApp_ >= appEvents_.size(); }

 private:
  std::vector<ScriptedInput> events_;  // sorted by frame, file order kept within a frame
  std::vector<ScriptedAppEvent> appEvents_;
  size_t next_ = 0, nextApp_ = 0;
  int64_t clock_ = -1;
};

}  // namespace sd
