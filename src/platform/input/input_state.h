#pragma once
// The input state machine: raw device events in, one consistent frame state out.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/input.h"

namespace sd {

struct RawInputEvent {
  enum class Kind : uint8_t { TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, MouseDown, MouseUp };
  Kind kind = Kind::MouseMove;
  int id = 0;  // finger id for touches, button for the mouse
  Vector2 position;
};

// Process-wide, because Input is read through static calls. Main thread only. Owns its
// buffers; nothing allocates per frame once they have grown to the busiest frame's size.
class InputState {
 public:
  static constexpr int kMaxTouches = 10;
  static constexpr int kMaxButtons = 5;
  static constexpr size_t kMaxQueued = 1024;  // a stalled frame drops the oldest events beyond this

  static InputState& Global();

  // Only queued while accepting (an InputSystem exists), so that nobody's events pile up.
  void SetAccepting(bool on) { accepting_ = on; }
  bool accepting() const { return accepting_; }
  void Queue(const RawInputEvent& e);
  // Applies queued events to make the next frame's state. Events after a press that would
  // be released (or a touch that would end) in the same frame wait for the next frame.
  void BuildFrame();
  // Forgets every touch, button and queued event.
  void Reset();

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int i) const { return touches_[static_cast<size_t>(i)]; }
  const Touch* FindTouch(int fingerId) const;
  Vector2 mousePosition() const { return mouse_; }
  // Where the primary button last went down; mousePosition() is where it is by the frame's end.
  Vector2 primaryPressPosition() const { return primaryPress_; }
  bool held(int b) const { return Bit(held_, b); }
  bool down(int b) const { return Bit(down_, b); }
  bool up(int b) const { return Bit(up_, b); }
  // The primary button as it will be once everything queued is applied.
  bool queuedPrimaryHeld() const { return queuedPrimary_; }
  size_t queuedCount() const { return queue_.size() - head_; }
  // The events queued since the last BuildFrame, oldest first: what reached the game this
  // frame from every source, for a recorder. Valid until the next Queue or BuildFrame.
  size_t freshCount() const { return queue_.size() - fresh_; }
  const RawInputEvent& fresh(size_t i) const { return queue_[fresh_ + i]; }

 private:
  InputState();
  static bool Bit(uint32_t m, int b) { return b >= 0 && b < kMaxButtons && (m >> b) & 1u; }
  Touch* Find(int fingerId);
  // False when the event must wait for the next frame.
  bool Apply(const RawInputEvent& e);

  bool accepting_ = false;
  std::vector<Touch> touches_;
  std::vector<RawInputEvent> queue_;
  size_t head_ = 0;   // first event not yet applied
  size_t fresh_ = 0;  // first event queued after the last BuildFrame
  Vector2 mouse_, primaryPress_;
  uint32_t held_ = 0, down_ = 0, up_ = 0;
  bool queuedPrimary_ = false;
};

}  // namespace sd
