#pragma once
// A push button: a click (press and release over it) fires onClick when the button was
// interactable both when the press began and at the release. A press that began before the
// button could take it (hidden, not there yet, not interactable, or inside a guard time)
// never clicks it.
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace sd {

// Owned by its object. onClick may destroy the button.
class Button : public Selectable {
 public:
  UIEvent<> onClick;

  // Fires onClick as a click would, if interactable.
  void Press();
  // Presses that begin within the next `seconds` of real time click nothing; Press() still
  // works. For a control that appears on its own, under a finger aimed at what it covered.
  void IgnorePressesFor(double seconds);
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
  void OnDisable() override;

 private:
  int armedBy_ = kNoPointer;  // the pointer whose press this button took
  double acceptsFrom_ = 0;    // real time before which presses click nothing
};

}  // namespace sd
