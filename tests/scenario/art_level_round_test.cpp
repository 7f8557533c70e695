// Every art level in a row in the shipped play scene, as many as it counts, the program
// stopped and started again after the second: each level starts, its runner is put across
// the finish line, the photo is taken and the plain reward collected, and the next level
// starts on the next art; after the restart the game goes on at the level, art and money
// where it stopped, and after the last art level comes the first again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content_options.h"
#include "data/data_center.h"
#include "data/g.h"
#include "data/stored_keys.h"
#include "flow/game_tack_manager.h"
#include "flow/scene_level_data.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/paths.h"
#include "platform/core/stored_settings.h"
#include "platform/core/system_registry.h"
#include "platform/ui/button.h"
#include "player/charactor_controller.h"
#include "test_paths.h"

namespace {

constexpr float kDt = 0.025f;

// One start of the program on the data folder `dir`.
struct Program {
  std::unique_ptr<sd::Engine> engine;
  explicit Program(const std::string& dir) {
    sd::SetDataDir(dir);
    EXPECT_TRUE(sd::StoredSettings::Open(dir).ok());
    G::dc().items.clear();  // what a new process holds before it reads the store
    engine = std::make_unique<sd::Engine>(test::ContentOptions());
    sd::SystemRegistry::CreateAll(*engine);
    EXPECT_EQ(engine->LoadSceneNow("PlayScene").error, "");
    Run(0.05f);
  }
  ~Program() {
    engine.reset();
    sd::StoredSettings::Close();  // written on the way out, as at a normal quit
  }
  void Run(float seconds) {
    for (int i = 0, n = int(seconds / kDt + 0.5f); i < n; ++i) engine->Step(kDt);
  }
  void Press(const char* path) {
    sd::GameObject* o = sd::GameObject::Find("Canvas")->FindChild(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->activeInHierarchy()) << path << " is not showing";
    o->GetComponent<sd::Button>()->Press();
  }
  std::string Art() const {
    const GameTackManager* level = GameTackManager::Instance();
    return level && level->state().m_kLevelData ? level->state().m_kLevelData->gameObject().name() : "";
  }
  // From the level start to the next one: first touch, across the line, photo, reward.
  void WinOneLevel() {
    GameTackManager* level = GameTackManager::Instance();
    Run(3);  // run-in and the level-start clip
    level->GameStart();
    Run(0.2f);
    CharactorController* runner = level->GetMainPlayer();
    runner->transform().SetPosition(level->state().m_kLevelData->m_kEndPoint->transform().position());
    Run(0.2f);
    ASSERT_EQ(level->GetGameState(), GameStatues::END) << "the finish volume took the runner";
    Run(2.3f);
    Press("UICapture/PhotoButton");
    Run(4.5f);
    Press("GameWin/Panel/NoThanks");
    Run(1.2f);
  }
};

std::string ArtOf(int level, int count) { return "NewGameLv_" + std::to_string(level % count + 1); }

TEST(ArtLevelRound, InARowWithARestartInTheMiddle) {
  test::ScratchDir data{"data"};
  const std::string oldData = sd::DataDir();
  int count = 0;
  {
    Program p(data.str());
    count = GameTackManager::Instance()->settings.m_iSceneLvCount;
    ASSERT_GE(count, 3) << "a round of at least three art levels";
    for (int lv = 0; lv < 2; ++lv) {
      SCOPED_TRACE(testing::Message() << "level " << lv);
      EXPECT_EQ(p.Art(), ArtOf(lv, count));
      EXPECT_EQ(GameTackManager::Instance()->state().m_kCLevel, lv);
      p.WinOneLevel();
    }
    EXPECT_EQ(p.Art(), ArtOf(2, count));
  }
  {
    Program p(data.str());  // the program again: where it stopped
    EXPECT_EQ(sd::StoredSettings::GetInt(StoredKeys::Level), 2);
    EXPECT_EQ(sd::StoredSettings::GetInt(StoredKeys::GameArtLevel), 2);
    EXPECT_EQ(G::dc().GetMoney(), 100);
    for (int lv = 2; lv < count; ++lv) {
      SCOPED_TRACE(testing::Message() << "level " << lv);
      EXPECT_EQ(p.Art(), ArtOf(lv, count));
      EXPECT_EQ(GameTackManager::Instance()->state().m_kCLevel, lv);
      p.WinOneLevel();
    }
    EXPECT_EQ(p.Art(), "NewGameLv_1") << "after the last art level the first again";
    EXPECT_EQ(G::dc().GetMoney(), 50 * count);
  }
  sd::StoredSettings::DeleteAll();
  sd::SetDataDir(oldData);
}

}  // namespace
