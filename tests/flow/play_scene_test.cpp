// The shipped play scene, simulated: every art level starts without an error line.
#include <gtest/gtest.h>

#include <filesystem>

#include "art_levels.h"
#include "flow/first_art_level.h"
#include "flow/game_control_manager.h"
#include "flow/game_tack_manager.h"
#include "flow/scene_level_data.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/stored_settings.h"
#include "platform/core/system_registry.h"
#include "platform/nav/nav_system.h"
#include "platform/render/light.h"
#include "play_scene_run.h"
#include "ui/ui_config.h"
#include "ui/ui_manager.h"

namespace {

// Runs the play scene once for each art level index and looks at the state it has settled into
// after its run-in. The index goes in through FirstArtLevel before the scene starts; the checks
// then follow the level manager to the loaded level, and from there to navigation, lights, screens
// and camera. The later checks rely on the earlier ASSERT lines, which stop the test before a null
// manager or level is used.
class PlayScene : public ::testing::TestWithParam<int> {};

TEST_P(PlayScene, StartsTheArtLevelWithItsMarkerAndNavigation) {
  const int art = GetParam();
  test::PlaySceneRun run([](sd::EngineOptions& o) { o.fixedDt = 1 / 40.f; });
  {
    sd::Engine& engine = run.engine();
    // Added before StartScene, so the choice of level is already in place when the scene's own
    // start picks one.
    engine.AddSystem(std::make_unique<FirstArtLevel>(art));
    ASSERT_TRUE(run.StartScene("PlayScene", 40));

    GameTackManager* level = GameTackManager::Instance();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(GameControlManager::Instance(), nullptr);
    ASSERT_TRUE(level->state().m_kLevelData);
    sd::GameObject& lv = level->state().m_kLevelData->gameObject();
    // The parameter counts from 0 and the level names from 1: art 0 must give NewGameLv_1.
    EXPECT_EQ(lv.name(), "NewGameLv_" + std::to_string(art + 1));
    EXPECT_TRUE(lv.activeInHierarchy());
    EXPECT_EQ(level->state().m_kGameStatue, GameStatues::START);
    ASSERT_NE(sd::NavSystem::Current(), nullptr);
    EXPECT_TRUE(sd::NavSystem::Current()->hasData()) << "the level's baked navigation mesh is in use";
    EXPECT_TRUE(level->state().m_kLevelData->m_endLight) << "every level has its end light";
    EXPECT_TRUE(level->settings.m_sceneLight && level->settings.m_sceneLight->gameObject().activeInHierarchy());

    bool create = false;
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    for (const char* name : {UIConfig::UIMasicoName, UIConfig::TopViewUIName, UIConfig::StartUIName,
                             UIConfig::JoyTickUIName, UIConfig::UICaptureName}) {
      UIBase* screen = ui->huoquUIBase(name, create);
      ASSERT_NE(screen, nullptr) << name << " is answered by a screen of the scene";
      // 40 frames are the runner's 1 s run-in: its end opens the start prompt and the joystick.
      const std::string n = name;
      // The top view and capture screens must exist as well, but stay inactive at this point, so
      // finding a screen and seeing it are checked apart.
      bool shown = n == UIConfig::UIMasicoName || n == UIConfig::StartUIName || n == UIConfig::JoyTickUIName;
      EXPECT_EQ(screen->gameObject().activeInHierarchy(), shown) << name;
    }
    sd::GameObject* camStart = level->state().m_kLevelData->m_kCameraStartPoint.get();
    ASSERT_NE(camStart, nullptr);
    // Compared by distance, not equality, because both are float world positions; a thousandth of
    // a unit is allowed.
    EXPECT_LT((level->settings.m_tCameraTarget->transform().position() - camStart->transform().position()).magnitude(), 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(ArtLevels, PlayScene, ::testing::ValuesIn(test::ArtLevels()));

}  // namespace
