#pragma once
// The on-screen joystick. Its own rectangle is the touch zone (it needs a graphic there
// to be hit, a transparent image will do); `background` and `handle` are the visible
// parts. It follows the first finger that goes down on it (or that is already held down
// when the joystick appears under it) until that finger lifts: onPointerDown (the value
// at the press), onDrag at every move (the value), onPointerUp (last value).
// The value is the finger's offset from the press point, clamped to `radius` and divided
// by it, with the component of an axis that is not activated set to 0. A fresh press has
// value zero; a held finger taken away from its press point (see TakesHeldPointer) gets
// onPointerDown and then at once onDrag with its offset.
#include "platform/core/enum_table.h"
#include "platform/ui/pointer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event.h"

namespace sd {

SD_ENUM(JoystickAxes, int, Horizontal = 1, Vertical = 2, Both = 3)

// Owned by its object. Handlers may deactivate or destroy the joystick.
class Joystick : public Component, public PointerHandler {
 public:
  float radius = 100;  // canvas units
  JoystickAxes activatedAxes = JoystickAxes::Both;
  Ref<RectTransform> background;       // shown by the game, moved to the press point
  Ref<RectTransform> handle;           // child of the background, shows the value
  bool backgroundFollowsPress = true;  // false: the background stays where it is
  UIEvent<Vector2> onDrag, onPointerDown, onPointerUp;

  // Sets the activated axes by their number (1, 2 or 3; anything else means both).
  void SetActivatedAxes(int axes);
  void ShowBackground(bool show);
  Vector2 value() const { return value_; }
  bool isTracking() const { return tracked_ != kNone; }
  int trackedPointer() const { return tracked_; }
  // The value for a finger offset in screen pixels, on a canvas of this scale factor.
  Vector2 ValueFor(Vector2 offsetPx, float scaleFactor) const;

  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  bool TakesHeldPointer() const override { return true; }

 private:
  static constexpr int kNone = -1000;
  float ScaleFactor() const;
  void PlaceHandle();
  void Release();
  int tracked_ = kNone;
  Vector2 pressPosition_, value_;
  Vector2 backgroundRest_;
};

}  // namespace sd
