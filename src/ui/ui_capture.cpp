/*
 * Connects the photo button to the runner, found through the level manager; without a level or a
 * runner a press does nothing.
 */
#include "ui/ui_capture.h"

#include "flow/game_tack_manager.h"
#include "player/charactor_controller.h"
#include "ui/ui_config.h"

SD_COMPONENT(UICapture) {
  UIBase::ReflectBase(t);
  t.Method("SetGameLv", &UICapture::SetGameLv);
  t.Method("OnClikcTakeCapture", &UICapture::OnClikcTakeCapture);
}

std::string UICapture::GetName() { return UIConfig::UICaptureName; }

void UICapture::OnClikcTakeCapture() {
  GameTackManager* level = GameTackManager::Instance();
  CharactorController* runner = level ? level->GetMainPlayer() : nullptr;
  // The routine belongs to the runner but is started on this component, so its running is tied to
  // this screen.
  if (runner) StartCoroutine(runner->IECaptureCameraWin());
}
