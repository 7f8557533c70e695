#pragma once
// The one entry point for toasts: finds the scene's toast element once (again after the
// scene that held it is gone) and shows a message on it above the other screens.
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "ui/toast.h"

class ToastManager {
 public:
  // Shows `text` for `duration` seconds of game time between the fades. Without an active
  // "Canvas" holding a "Toast" child with a Toast component: one error line, nothing shown.
  static void Show(const std::string& text, float duration);

  // What Show found; none before the first Show or when the scene lacks the toast.
  static sd::GameObject* canvasObject() { return canvas.get(); }
  static Toast* currentToast() { return curToast.get(); }

 private:
  static void Prepare();
  static inline sd::Ref<sd::GameObject> canvas;
  static inline sd::Ref<sd::GameObject> theToast;
  static inline sd::Ref<Toast> curToast;
};
