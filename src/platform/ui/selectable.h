#pragma once
// Base of the controls a pointer can press (buttons, drop-downs): the interactable flag
// and the colour tint that shows normal, pressed and disabled states on a graphic.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflection.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer.h"

namespace sd {

// Owned by its object. Not registered itself: its subclasses register its fields.
class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // none: the first graphic on the same object
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void SetInteractable(bool on) { interactable = on; }
  // Interactable itself and not inside a non-interactable opacity group.
  bool IsInteractable() const;
  bool isPressed() const { return pressedBy_ != kNoPointer; }
  // The colour the target graphic is tinted with now.
  Color CurrentTint() const;
  Graphic* graphic() const;

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnDisable() override;
  void LateUpdate() override;

 protected:
  static constexpr int kNoPointer = -1000;
  int pressedBy_ = kNoPointer;
};

template <class S>
void ReflectSelectable(TypeBuilder<S>& t) {
  t.Field("interactable", static_cast<bool S::*>(&S::interactable));
  t.Field("targetGraphic", static_cast<Ref<Graphic> S::*>(&S::targetGraphic));
  t.Field("normalColor", static_cast<Color S::*>(&S::normalColor));
  t.Field("pressedColor", static_cast<Color S::*>(&S::pressedColor));
  t.Field("disabledColor", static_cast<Color S::*>(&S::disabledColor));
}

}  // namespace sd
