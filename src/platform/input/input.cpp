/*
 * Gives the game a static view of the one global InputState and a way to feed it. Readers go
 * straight to that state, while the Inject functions only translate their arguments into
 * RawInputEvents and queue them there in call order.
 */
#include "platform/input/input.h"

#include <cassert>

#include "platform/input/input_state.h"

namespace sd {

namespace {
InputState& S() { return InputState::Global(); }
}  // namespace

int Input::touchCount() { return S().touchCount(); }

const Touch& Input::GetTouch(int index) {
  // Stops a build with asserts on. With NDEBUG the check below returns a default Touch, static
  // because the function returns a reference. It has finger 0 and phase Began, so keep the index
  // below touchCount().
  assert(index >= 0 && index < S().touchCount() && "Input::GetTouch: index out of range");
  static const Touch none{};
  if (index < 0 || index >= S().touchCount()) return none;
  return S().touch(index);
}

Vector2 Input::mousePosition() { return S().mousePosition(); }
Vector2 Input::primaryPressPosition() { return S().primaryPressPosition(); }
bool Input::GetMouseButton(int button) { return S().held(button); }
bool Input::GetMouseButtonDown(int button) { return S().down(button); }
bool Input::GetMouseButtonUp(int button) { return S().up(button); }

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
  using K = RawInputEvent::Kind;
  K kind;
  switch (phase) {
    case TouchPhase::Began:
      kind = K::TouchDown;
      break;
    case TouchPhase::Moved:
      kind = K::TouchMove;
      break;
    case TouchPhase::Ended:
      kind = K::TouchUp;
      break;
    case TouchPhase::Canceled:
      kind = K::TouchCancel;
      break;
    default:
      return;
  }
  S().Queue({kind, fingerId, position});
}

void Input::InjectMouse(Vector2 position, bool primaryHeld) {
  // The move goes first, so a button event follows the pointer to its new position. An unchanged
  // primaryHeld queues the move alone.
  S().Queue({RawInputEvent::Kind::MouseMove, 0, position});
  if (primaryHeld != S().queuedPrimaryHeld())
    S().Queue({primaryHeld ? RawInputEvent::Kind::MouseDown : RawInputEvent::Kind::MouseUp, 0, position});
}

void Input::InjectMouseButton(int button, bool down, Vector2 position) {
  S().Queue({down ? RawInputEvent::Kind::MouseDown : RawInputEvent::Kind::MouseUp, button, position});
}

}  // namespace sd
