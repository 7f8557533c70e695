#pragma once
// Pointers as the UI sees them: a finger (its id) or the mouse (id -1), in screen pixels.
#include "platform/core/math.h"

namespace sd {

constexpr int kMousePointerId = -1;

enum class PointerPhase { Down, Move, Up, Cancel, Hover };

// One change of one pointer, as fed to the event system.
struct PointerEvent {
  int pointerId = kMousePointerId;
  Vector2 position;
  PointerPhase phase = PointerPhase::Down;
};

// What a handler is told about the pointer that pressed it.
struct PointerEventData {
  int pointerId = kMousePointerId;
  Vector2 position;       // now
  Vector2 pressPosition;  // where it went down
  Vector2 delta;          // since the previous event of this pointer
};

// Implemented by components that react to pointers (buttons, drop-downs, the joystick).
// The press goes to the handler nearest above the topmost graphic under the pointer; the
// same handler then gets the drags and the release of that pointer.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  // Released over the same handler it went down on.
  virtual void OnPointerClick(const PointerEventData&) {}
  // True: a pointer already held down (pressed over nothing, or over a handler that has
  // since gone) is taken as a press once this handler is under it. Its pressPosition is
  // where it went down when that was over nothing and over this handler's area, else where
  // it is now. A finger held from before a control appeared then works it without lifting.
  virtual bool TakesHeldPointer() const { return false; }
};

}  // namespace sd
