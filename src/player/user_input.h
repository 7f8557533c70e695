#pragma once
// A small tracker that turns this frame's first touch (or, without touches, the primary
// mouse button) into start / move / stationary / end callbacks with the pointer's screen
// position in pixels. Nothing over a UI element is reported.
#include <functional>

#include "platform/core/math.h"

// Plain object, owned by whoever constructs it; call UserControl() once per frame.
class UserInput {
 public:
  using Callback = std::function<void(sd::Vector2)>;

  bool moving = false;    // mouse only: held, and its start was reported
  sd::Vector3 prevPos;    // mouse only: last frame's position (z is 0)
  float threshold = 1;    // mouse only: pixels per frame below which a held mouse is still
  Callback controlStart;  // each may be empty
  Callback controlMove;
  Callback controlStationary;
  Callback controlEnd;

  UserInput(Callback start, Callback move, Callback end);
  UserInput(Callback start, Callback move, Callback stationary, Callback end);

  // Reads the frame's input state and fires at most the callbacks of one pointer.
  void UserControl();

 private:
  void TouchControl();
  void MouseControl();
};
