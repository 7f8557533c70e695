/*
 * Passes a press of the photo button, with this screen, to the current level; without a current
 * level nothing happens.
 */
#include "ui/ui_capture.h"

#include "flow/level_calls.h"
#include "ui/ui_config.h"

SD_COMPONENT(UICapture) {
  UIBase::ReflectBase(t);
  t.Method("SetGameLv", &UICapture::SetGameLv);
  t.Method("OnClikcTakeCapture", &UICapture::OnClikcTakeCapture);
}

std::string UICapture::GetName() { return UIConfig::UICaptureName; }

void UICapture::OnClikcTakeCapture() {
  LevelCalls* level = LevelCalls::Current();
  if (level) level->TakeWinPhoto(*this);
}
