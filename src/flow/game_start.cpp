#include "flow/game_start.h"

#include "flow/game_tack_manager.h"
#include "platform/core/reflection.h"
#include "ui/ui_config.h"
#include "ui/ui_manager.h"

SD_COMPONENT(GameStart) { GState::ReflectBase(t); }

void GameStart::Enter(GState*) {
  GameTackManager* level = GameTackManager::Instance();
  if (!level) return;
  if (UIManager* ui = UIManager::Instance()) ui->guanbi(UIConfig::TopViewUIName);
  level->CloseTweener();
  level->InitGameData();
  level->LightSceneOn(true);
  level->SetCameraTagetPandR();
  level->InitGameScene();
  level->GameReady();
}

void GameStart::Exit(GState*) {
  if (GameTackManager* level = GameTackManager::Instance()) level->CloseTweener();
}
