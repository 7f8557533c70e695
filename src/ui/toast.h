#pragma once
// A short message over the screens: fades in, stays for a while of game time, fades out,
// then hides its element. Game time throughout, so a frozen game freezes the toast too.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

// On the toast element (named "Toast", under "Canvas"), owned by the scene. Hiding the
// element ends every display still running on it.
class Toast : public sd::Component {
 public:
  // Activates the element and runs one display: fadeDuration in, `duration` seconds
  // shown, fadeDuration out. A second call while one runs runs beside it; the first to
  // end hides the element, which ends the other.
  void ShowToast(const std::string& text, float duration);

  // The display; the text's colour is given back at its end.
  sd::Routine showToastCOR(std::string text, float duration);
  // Moves the opacity of `cg` from 0 to 1 (or 1 to 0) over `duration` seconds; the last
  // step lands on the end value exactly and a duration <= 0 changes nothing. `ended`,
  // when given, is set once the fade is over (it must outlive the routine).
  sd::Routine fadeInAndOut(bool fadeIn, float duration, bool* ended = nullptr);

 private:
  friend struct ToastFields;
  float fadeDuration = 0.2f;  // seconds, each way
  sd::Ref<sd::CanvasGroup> cg;
  sd::Ref<sd::Text> toastText;
};
