/*
 * Turns one pointer's movement into a clamped direction value and moves the handle and background
 * to match. A press records the pointer id and press point, drags measure from that point, and a
 * release or disable clears the id and value. State is updated before listeners are invoked, so
 * they can read it back from the joystick.
 */
#include "platform/ui/joystick.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"

namespace sd {

void Joystick::SetActivatedAxes(int axes) {
  activatedAxes = axes == 1 ? JoystickAxes::Horizontal : axes == 2 ? JoystickAxes::Vertical : JoystickAxes::Both;
}

void Joystick::ShowBackground(bool show) {
  if (RectTransform* bg = background.get()) bg->gameObject().SetActive(show);
}

// With radius 100 and scale 2, r is 200 px: offset (300, 400) becomes (1.5, 2), length 2.5,
// clamped to (0.6, 0.8). Axes are masked after the clamp, so Horizontal alone gives (0.6, 0).
Vector2 Joystick::ValueFor(Vector2 offsetPx, float scaleFactor) const {
  float r = radius * scaleFactor;
  if (r <= 0) return {};
  Vector2 v = offsetPx / r;
  float len = v.magnitude();
  if (len > 1) v = v / len;
  int axes = static_cast<int>(activatedAxes);
  if (!(axes & 1)) v.x = 0;
  if (!(axes & 2)) v.y = 0;
  return v;
}

float Joystick::ScaleFactor() const {
  Canvas* c = gameObject().GetComponentInParent<Canvas>();
  return c ? c->scaleFactor() : 1.0f;
}

void Joystick::Awake() {
  // Remembered here because a press may move the background; Release and OnDisable restore it.
  if (RectTransform* bg = background.get()) backgroundRest_ = bg->anchoredPosition();
}

void Joystick::OnDisable() {
  // A deactivated joystick forgets its finger without firing: nobody is listening now.
  tracked_ = kNone;
  value_ = {};
  PlaceHandle();
  if (RectTransform* bg = background.get()) bg->SetAnchoredPosition(backgroundRest_);
}

void Joystick::PlaceHandle() {
  // Canvas units, so no scale factor: value (0.6, 0.8) at radius 100 puts the handle at (60, 80).
  if (RectTransform* h = handle.get()) h->SetAnchoredPosition(value_ * radius);
}

void Joystick::OnPointerDown(const PointerEventData& e) {
  if (tracked_ != kNone) return;  // one finger at a time
  tracked_ = e.pointerId;
  pressPosition_ = e.pressPosition;
  value_ = ValueFor(e.position - pressPosition_, ScaleFactor());
  if (RectTransform* bg = background.get(); bg && backgroundFollowsPress) {
    Vector3 p = bg->transform().position();
    // The press point is in screen pixels, hence the world position rather than the anchored one.
    bg->transform().SetPosition({pressPosition_.x, pressPosition_.y, p.z});
  }
  PlaceHandle();
  onPointerDown.Invoke(this, value_);
  // A held finger that has moved since it went down has dragged already: say so now, or a
  // finger that then stays still would never steer.
  if (value_.sqrMagnitude() > 0 && tracked_ == e.pointerId && isActiveAndEnabled()) onDrag.Invoke(this, value_);
}

void Joystick::OnDrag(const PointerEventData& e) {
  if (e.pointerId != tracked_) return;
  value_ = ValueFor(e.position - pressPosition_, ScaleFactor());
  PlaceHandle();
  onDrag.Invoke(this, value_);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
  if (e.pointerId != tracked_) return;
  Vector2 last = value_;
  // Release zeroes value_, so the last value is copied first; listeners then find the joystick
  // free for another finger.
  Release();
  onPointerUp.Invoke(this, last);
}

void Joystick::Release() {
  tracked_ = kNone;
  value_ = {};
  PlaceHandle();
  if (RectTransform* bg = background.get(); bg && backgroundFollowsPress) bg->SetAnchoredPosition(backgroundRest_);
}

SD_COMPONENT(Joystick) {
  t.Field("radius", &Joystick::radius);
  t.Field("activatedAxes", &Joystick::activatedAxes);
  t.Field("background", &Joystick::background);
  t.Field("handle", &Joystick::handle);
  t.Field("backgroundFollowsPress", &Joystick::backgroundFollowsPress);
  t.Field("onDrag", &Joystick::onDrag);
  t.Field("onPointerDown", &Joystick::onPointerDown);
  t.Field("onPointerUp", &Joystick::onPointerUp);
}

}  // namespace sd
