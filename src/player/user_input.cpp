/*
 * Follows one pointer per call: the first touch if there is one, otherwise the primary mouse
 * button. Touch phases map directly to callbacks and keep no state. The mouse path derives its
 * phases from `moving` and `prevPos`, which carry over between frames.
 */
#include "player/user_input.h"

#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/pointer.h"

// Leaves controlStationary empty, so a pointer held still is not reported.
UserInput::UserInput(Callback start, Callback move, Callback end)
    : controlStart(std::move(start)), controlMove(std::move(move)), controlEnd(std::move(end)) {}

UserInput::UserInput(Callback start, Callback move, Callback stationary, Callback end)
    : controlStart(std::move(start)),
      controlMove(std::move(move)),
      controlStationary(std::move(stationary)),
      controlEnd(std::move(end)) {}

void UserInput::UserControl() {
  if (sd::Input::touchCount() >= 1)
    TouchControl();
  else
    MouseControl();
}

void UserInput::TouchControl() {
  const sd::Touch& t = sd::Input::GetTouch(0);
  if (sd::EventSystem::IsPointerOverUI(t.fingerId)) return;
  const Callback* cb = nullptr;
  switch (t.phase) {
    case sd::TouchPhase::Began:
      cb = &controlStart;
      break;
    case sd::TouchPhase::Moved:
      cb = &controlMove;
      break;
    case sd::TouchPhase::Stationary:
      cb = &controlStationary;
      break;
    case sd::TouchPhase::Ended:
      cb = &controlEnd;
      break;
    // A canceled touch leaves cb null, so no callback runs, not even the end.
    case sd::TouchPhase::Canceled:
      break;
  }
  if (cb && *cb) (*cb)(t.position);
}

void UserInput::MouseControl() {
  const sd::Vector2 m = sd::Input::mousePosition();
  const sd::Vector3 p{m.x, m.y, 0};
  const bool overUI = sd::EventSystem::IsPointerOverUI(sd::kMousePointerId);
  if (sd::Input::GetMouseButton(0)) {
    if (overUI) {
      // Kept current over UI, so that sliding off it is measured as one frame's motion.
      prevPos = p;
      return;
    }
    // The first reported frame fires the start and then also a move or stationary callback.
    if (!moving) {
      moving = true;
      if (controlStart) controlStart(m);
    }
    // "Less than": a move of exactly `threshold` pixels counts as a move.
    const Callback& cb = sd::Vector3::Distance(p, prevPos) < threshold ? controlStationary : controlMove;
    if (cb) cb(m);
  } else if (sd::Input::GetMouseButtonUp(0) && !overUI) {
    moving = false;
    if (controlEnd) controlEnd(m);
  }
  prevPos = p;
}
