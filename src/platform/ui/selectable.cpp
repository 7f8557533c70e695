/*
 * Shows one pointer's press as a tint on a graphic. Pressing stores the pointer's id, which marks
 * the control as pressed, and only that pointer's release clears it. LateUpdate works out the tint
 * afresh, so code that changes the flag or a group needs no call here.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_walk.h"

namespace sd {

bool Selectable::IsInteractable() const { return interactable && GroupStateAt(gameObject()).interactable; }

Color Selectable::CurrentTint() const {
  if (!IsInteractable()) return disabledColor;
  return isPressed() ? pressedColor : normalColor;
}

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject().GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEventData& e) {
  if (!IsInteractable() || isPressed()) return;
  pressedBy_ = e.pointerId;
  if (Graphic* g = graphic()) g->SetTint(CurrentTint());
}

void Selectable::OnPointerUp(const PointerEventData& e) {
  // With pointer 0 holding the control, the release of pointer 1 is ignored.
  if (e.pointerId != pressedBy_) return;
  pressedBy_ = kNoPointer;
  if (Graphic* g = graphic()) g->SetTint(CurrentTint());
}

void Selectable::OnDisable() {
  pressedBy_ = kNoPointer;
  if (Graphic* g = graphic()) g->SetTint(Color::white());
}

void Selectable::LateUpdate() {
  // The flag and the groups may change from anywhere; the look follows before drawing.
  if (Graphic* g = graphic()) g->SetTint(CurrentTint());
}

}  // namespace sd
