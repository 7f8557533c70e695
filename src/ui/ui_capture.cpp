#include "ui/ui_capture.h"

#include "ui/ui_config.h"

SD_COMPONENT(UICapture) {
  UIBase::ReflectBase(t);
  t.Method("SetGameLv", &UICapture::SetGameLv);
}

std::string UICapture::GetName() { return UIConfig::UICaptureName; }
