#pragma once
// Pointer routing for the UI: hit tests through every active canvas (topmost first, as
// drawn), presses to the handler above the hit graphic, drags and releases to the
// handler that took the press, and the "is this pointer over the UI" test for the game.
#include <vector>

#include "platform/core/object.h"
#include "platform/ui/pointer.h"

namespace sd {

class Component;
class Graphic;

// One per UI system; the latest constructed is current.
class EventSystem {
 public:
  EventSystem();
  ~EventSystem();
  static EventSystem* current() { return current_; }

  // Whether the pointer (a finger id, or -1 for the mouse) is over a UI element that
  // catches pointers, at its latest known position. False for an unknown pointer or
  // without a UI system.
  static bool IsPointerOverUI(int pointerId);
  // The topmost graphic under a screen point that catches pointers, or nullptr, with the
  // rectangles of the last layout.
  static Graphic* RaycastTopmost(Vector2 screenPoint);
  // The active handler nearest above `hit` (itself included), or nullptr.
  static Component* HandlerFor(const Graphic* hit);

  // Feeds one pointer change. Layout must be current. Handlers may change the world.
  void HandlePointer(const PointerEvent& e);
  // Forgets the pointers that were released before this frame.
  void BeginFrame();
  // The pointer's latest position; false when the pointer is not known.
  bool PointerPosition(int pointerId, Vector2& out) const;
  // Whether the pointer is down and which handler took its press (nullptr: none).
  Component* PressedHandler(int pointerId) const;

 private:
  struct PointerState {
    int id = 0;
    Vector2 position, pressPosition;
    Ref<Component> pressed;
    bool pressHadHandler = false;  // its press went to a handler (which may have gone since)
    bool down = false;
    bool released = false;  // forgotten at the next frame
  };
  PointerState& StateOf(int id);
  static inline EventSystem* current_ = nullptr;
  EventSystem* previous_ = nullptr;
  std::vector<PointerState> pointers_;
};

}  // namespace sd
