/*
 * Sets up a level on entry, in an order the steps depend on: old tweens are killed before anything
 * is placed, the level data is settled before the camera target and the runner take their points
 * from it, and the run-in starts last, from the place given here.
 */
#include "flow/game_start.h"

#include "flow/game_tack_manager.h"
#include "flow/scene_level_data.h"
#include "platform/core/reflection.h"
#include "player/charactor_controller.h"
#include "ui/ui_config.h"
#include "ui/ui_manager.h"

SD_COMPONENT(GameStart) { GState::ReflectBase(t); }

void GameStart::Enter(GState*) {
  GameTackManager* level = GameTackManager::Instance();
  if (!level) return;
  if (UIManager* ui = UIManager::Instance()) ui->guanbi(UIConfig::TopViewUIName);
  level->CloseTweener();
  level->InitGameData();
  // InitGameData switches the light off when it loads a level, so this must come after it.
  level->LightSceneOn(true);
  level->SetCameraTagetPandR();
  // The runner waits on the level's base point, facing the course, before its run-in.
  CharactorController* runner = level->GetMainPlayer();
  SceneLevelData* data = level->state().m_kLevelData.get();
  if (runner) {
    if (data && data->m_kBaseTra) runner->transform().SetPosition(data->m_kBaseTra->transform().position());
    runner->transform().SetRotation(sd::Quaternion::identity());
    if (runner->m_DirectionArrow) runner->m_DirectionArrow->SetActive(false);
  }
  level->InitGameScene();
  level->GameReady();
}

void GameStart::Exit(GState*) {
  if (GameTackManager* level = GameTackManager::Instance()) level->CloseTweener();
}
