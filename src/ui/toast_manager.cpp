#include "ui/toast_manager.h"

#include "platform/core/log.h"
#include "ui/toast.h"

void ToastManager::Prepare() {
  if (canvas) return;
  canvas = sd::GameObject::Find("Canvas");
  theToast = canvas ? canvas->FindChild("Toast") : nullptr;
  curToast = theToast ? theToast->GetComponent<Toast>() : nullptr;
}

void ToastManager::Show(const std::string& text, float duration) {
  Prepare();
  Toast* toast = curToast.get();
  if (!toast) {
    sd::Log::Error("ToastManager: no \"Toast\" with a Toast component under an active \"Canvas\"; not shown: " + text);
    // A canvas without its toast is looked at again next time, once the scene may have one.
    canvas.reset();
    return;
  }
  theToast->SetAsLastSibling();
  toast->ShowToast(text, duration);
}
