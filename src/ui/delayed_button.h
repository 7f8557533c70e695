#pragma once
// The end screens' late button: each opening hides its label and locks it, then after a wait
// fades the label in and unlocks the button (the one whose child the label is). A wait or a
// fade left over from an earlier opening never unlocks a later one.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"

namespace sd {
class Button;
class Text;
}  // namespace sd

class DelayedButton {
 public:
  // Starts an opening on `screen` (whose member this is): the label hidden now, faded in over
  // `fade` s after `delay` s of game time (counted by the level manager; without one the label
  // stays hidden), then the button pressable. Returns the opening's number.
  int Open(sd::Component& screen, sd::Text* label, float delay, float fade);
  // The number of the latest opening, for callbacks that belong to one.
  int opening() const { return m_opening; }
  // The button above `label`, or nullptr.
  static sd::Button* ButtonOf(const sd::Text* label);

 private:
  int m_opening = 0;
  sd::Tween m_fade;
};
