// The settings panel opened by its gear in the middle of a chase, all by touch: while it
// shows nothing moves and nobody is grabbed (the sound switch still works), and once it is
// closed the settings are on disk, the chase goes on and the guards reach the standing runner.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "enemy/enemy_ai.h"
#include "flow/game_tack_manager.h"
#include "flow/scene_level_data.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/stored_settings.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "play_scene_run.h"
#include "player/charactor_controller.h"

namespace {

sd::Vector2 CentreOf(sd::GameObject* o) {
  sd::Vector3 c[4];
  o->GetComponent<sd::RectTransform>()->GetWorldCorners(c);
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

TEST(SettingsDuringAChase, NothingMovesWhileThePanelShowsAndTheChaseGoesOnWhenItCloses) {
  for (float fps : {20.0f, 40.0f, 60.0f}) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    const float dt = 1 / fps;
    test::PlaySceneRun run([dt](sd::EngineOptions& o) { o.fixedDt = dt; });
    sd::Engine& engine = run.engine();
    ASSERT_EQ(engine.LoadSceneNow("PlayScene").error, "");
    auto frames = [&](float seconds) {
      for (int i = 0, n = int(seconds / dt + 0.5f); i < n; ++i) engine.Step(dt);
    };
    auto tap = [&](sd::Vector2 p) {
      sd::Input::InjectTouch(0, sd::TouchPhase::Began, p);
      engine.Step(dt);
      sd::Input::InjectTouch(0, sd::TouchPhase::Ended, p);
      frames(0.1f);
    };
    frames(3);                 // the run-in and the start clip
    tap({360, 300});           // the level starts; the runner stands where it is
    GameTackManager* m = GameTackManager::Instance();
    ASSERT_EQ(m->GetGameState(), GameStatues::PLAY);
    CharactorController* runner = m->GetMainPlayer();
    std::vector<EnemyAi*> guards;
    m->state().m_kLevelData->gameObject().GetComponentsInChildren<EnemyAi>(guards);
    ASSERT_FALSE(guards.empty());
    auto about = [&] {
      for (EnemyAi* g : guards)
        if (g->state().m_kCurrentAction == EnemyActionType::ATTACK_WAIT) return true;
      return false;
    };
    // A guard has come close and is about to leap.
    for (int i = 0; i < int(20 / dt) && !about(); ++i) engine.Step(dt);
    ASSERT_TRUE(about()) << "no guard came for the runner";

    sd::GameObject* canvas = sd::GameObject::Find("Canvas");
    sd::GameObject* panel = canvas->FindChild("UISettings");
    tap(CentreOf(canvas->FindChild("TopView/SettingsButton")));
    ASSERT_TRUE(panel->activeSelf()) << "the gear opened the settings";
    const int grabs = runner->grabCount();
    const double gameTime = sd::Time::timeAsDouble();
    const sd::Vector3 at = runner->transform().position();
    std::vector<sd::Vector3> guardsAt;
    for (EnemyAi* g : guards) guardsAt.push_back(g->transform().position());
    frames(8);
    EXPECT_EQ(runner->grabCount(), grabs) << "grabbed behind the panel";
    EXPECT_EQ(sd::Time::timeAsDouble(), gameTime) << "game time stood still";
    EXPECT_EQ(runner->transform().position(), at);
    for (size_t i = 0; i < guards.size(); ++i) EXPECT_EQ(guards[i]->transform().position(), guardsAt[i]) << i;
    EXPECT_EQ(m->GetGameState(), GameStatues::PLAY);
    // The switches work on a frozen game.
    const int audio = sd::StoredSettings::GetInt("Audio", 1);
    tap(CentreOf(panel->FindChild("Panel/Sound/Switch")));
    EXPECT_EQ(sd::StoredSettings::GetInt("Audio", 1), 1 - audio);

    tap(CentreOf(panel->FindChild("Panel/Close")));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(sd::Time::timeScale(), 1);
    // On disk at the close, not only when the game quits.
    std::ifstream file(sd::StoredSettings::filePath());
    const sd::Json stored = sd::Json::parse(file, nullptr, false);
    ASSERT_TRUE(stored.is_object()) << sd::StoredSettings::filePath();
    EXPECT_EQ(stored["ints"].value("Audio", -1), 1 - audio);
    for (int i = 0; i < int(5 / dt) && runner->grabCount() == grabs; ++i) engine.Step(dt);
    EXPECT_GT(runner->grabCount(), grabs) << "the chase went on once the panel closed";
  }
}

}  // namespace
