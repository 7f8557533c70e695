#pragma once
// A push button: a click (press and release over it) while interactable fires onClick.
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace sd {

// Owned by its object. onClick may destroy the button.
class Button : public Selectable {
 public:
  UIEvent<> onClick;

  // Fires onClick as a click would, if interactable.
  void Press();
  void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace sd
