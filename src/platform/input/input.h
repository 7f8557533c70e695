#pragma once
// This frame's touches and mouse, the same for every reader during the frame.
// Positions are pixels with (0, 0) at the bottom left of the window.
//
// The state is built once per frame by the InputSystem (input step, before fixed steps and
// Update) from SDL events, the --input script and injected events. A touch goes through
// Began (the frame it went down), Moved / Stationary, then Ended or Canceled (the frame it
// was lifted; it is gone the frame after). A press and release that arrive within one frame
// are spread over two frames, so that every reader sees the Began (or the button held)
// before the Ended (or the release).
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace sd {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;  // small and stable while the finger is down; the lowest free number is reused
  Vector2 position;
  Vector2 deltaPosition;  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static int touchCount();
  static const Touch& GetTouch(int index);  // index in [0, touchCount())
  static Vector2 mousePosition();
  static bool GetMouseButton(int button);      // held (0 = primary)
  static bool GetMouseButtonDown(int button);  // went down this frame
  static bool GetMouseButtonUp(int button);    // went up this frame
  // Where the primary button last went down. In the frame of a press that also moved,
  // mousePosition() is already past it. A touch that began and moved in one frame
  // went down at position - deltaPosition.
  static Vector2 primaryPressPosition();

  // Raw events for the next input step, as if they came from the device. Tests and the
  // replay script use these; they take effect only while an InputSystem exists.
  //   phase Began = finger down, Moved = finger moved, Ended = lifted, Canceled = lost;
  //   Stationary is not an event and is ignored.
  static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
  // Moves the mouse to `position`; then presses or releases the primary button when
  // `primaryHeld` differs from its state.
  static void InjectMouse(Vector2 position, bool primaryHeld);
  static void InjectMouseButton(int button, bool down, Vector2 position);
};

}  // namespace sd
