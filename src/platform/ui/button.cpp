/*
 * Sends pointer clicks and direct calls through Press, which ignores them unless the button is
 * interactable, active and enabled.
 */
#include "platform/ui/button.h"

namespace sd {

void Button::Press() {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  onClick.Invoke(this);
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

SD_COMPONENT(Button) {
  ReflectSelectable(t);
  t.Field("onClick", &Button::onClick);
}

}  // namespace sd
