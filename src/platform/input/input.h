#pragma once
// This frame's touches and mouse, the same for every reader during the frame.
// Positions are pixels with (0, 0) at the bottom left of the window.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace sd {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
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
};

}  // namespace sd
