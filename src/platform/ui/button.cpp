/*
 * Turns pointer events into clicks: a press arms the button for one pointer id, and only that
 * pointer's click fires onClick.
 */
#include "platform/ui/button.h"

#include "platform/core/time.h"

namespace sd {

void Button::Press() {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  onClick.Invoke(this);
}

void Button::IgnorePressesFor(double seconds) { acceptsFrom_ = Time::unscaledTimeAsDouble() + seconds; }

void Button::OnPointerDown(const PointerEventData& e) {
  if (!isPressed())
    armedBy_ = IsInteractable() && Time::unscaledTimeAsDouble() >= acceptsFrom_ ? e.pointerId : kNoPointer;
  Selectable::OnPointerDown(e);
}

void Button::OnPointerClick(const PointerEventData& e) {
  if (e.pointerId != armedBy_) return;
  // Disarmed before Press, because onClick may destroy the button and no member may be touched
  // afterwards.
  armedBy_ = kNoPointer;
  Press();
}

void Button::OnDisable() {
  armedBy_ = kNoPointer;
  Selectable::OnDisable();
}

SD_COMPONENT(Button) {
  ReflectSelectable(t);
  t.Field("onClick", &Button::onClick);
}

}  // namespace sd
