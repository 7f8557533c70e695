// The first touch of a level, wherever on the screen it lands below the top bar: a fresh
// press, or a finger or the mouse already held down when the start prompt appears (from the
// run-in, or from the fail screen of the level before), starts the level.
#include <gtest/gtest.h>

#include "flow/game_tack_manager.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "play_scene_run.h"
#include "ui/ui_config.h"
#include "ui/ui_fail.h"
#include "flow/game_control_manager.h"
#include "flow/g_state_config.h"
#include "player/charactor_controller.h"

namespace {

constexpr float kDt = 1 / 40.0f;

TEST(StartPress, AnyPressBelowTheTopBarStartsTheLevelHeldFromBeforeOrNot) {
  struct Case {
    const char* name;
    bool mouse;
    float y;          // of a 1280 pixel high window
    bool fromRunIn;   // down before the prompt appears, held still
    bool fromFail;    // down on the fail screen of the level before, held still
  };
  const Case cases[] = {
      {"a fresh press low", false, 300, false, false},
      {"a fresh press high", false, 1050, false, false},
      {"a fresh click high", true, 1000, false, false},
      {"a finger held low from the run-in", false, 300, true, false},
      {"a finger held high from the run-in", false, 1050, true, false},
      {"the mouse held high from the run-in", true, 900, true, false},
      {"a finger held from the fail screen before", false, 700, false, true},
      {"the mouse held from the fail screen before", true, 300, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::PlaySceneRun run([](sd::EngineOptions& o) { o.fixedDt = kDt; });
    sd::Engine& engine = run.engine();
    ASSERT_EQ(engine.LoadSceneNow("PlayScene").error, "");
    auto frames = [&](float seconds) {
      for (int i = 0, n = int(seconds / kDt + 0.5f); i < n; ++i) engine.Step(kDt);
    };
    const sd::Vector2 p{360, c.y};
    auto down = [&] {
      if (c.mouse)
        sd::Input::InjectMouse(p, true);
      else
        sd::Input::InjectTouch(0, sd::TouchPhase::Began, p);
    };
    GameTackManager* m = GameTackManager::Instance();
    sd::GameObject* prompt = sd::GameObject::Find("Canvas")->FindChild(UIConfig::StartUIName);
    engine.Step(kDt);
    if (c.fromFail) {
      // The level before is lost; its fail screen takes the press, and a retry (another
      // finger) starts the level again.
      frames(3);
      sd::Input::InjectTouch(1, sd::TouchPhase::Began, {360, 300});
      engine.Step(kDt);
      sd::Input::InjectTouch(1, sd::TouchPhase::Ended, {360, 300});
      frames(0.5f);
      ASSERT_EQ(m->GetGameState(), GameStatues::PLAY);
      GameControlManager::Instance()->qiehuanzhuangtai(GStateConfig::GameFailName);
      auto* fail = sd::GameObject::Find("Canvas")->FindChild(UIConfig::GameFailUIName)->GetComponent<UIFail>();
      frames(1.5f);
      ASSERT_TRUE(fail->gameObject().activeSelf());
      down();
      frames(4.5f);
      fail->RetryButton()->Press();
      frames(0.1f);
      ASSERT_FALSE(fail->gameObject().activeSelf());
      ASSERT_EQ(m->GetGameState(), GameStatues::START) << "the level begins again";
    } else if (c.fromRunIn) {
      frames(0.3f);
      down();
    }
    for (int i = 0; i < 200 && !prompt->activeSelf(); ++i) engine.Step(kDt);
    if (!c.fromRunIn && !c.fromFail) {
      ASSERT_TRUE(prompt->activeSelf());
      frames(0.5f);
      down();
    }
    frames(0.5f);
    EXPECT_EQ(m->GetGameState(), GameStatues::PLAY) << "the level started";
    EXPECT_FALSE(prompt->activeSelf());
  }
}

// A finger that goes down in the run-in and drags before the prompt shows has steered: once
// play starts the runner heads that way though the finger then stays still. One that never
// moved stands, as a fresh press held still does. At 20, 40 and 60 frames a second.
TEST(StartPress, AFingerDraggedBeforeThePromptSteersOnceHeldStill) {
  struct Case {
    const char* name;
    sd::Vector2 drag;  // pixels, made in the run-in
    bool runs;
    bool toTheRight;
  };
  const Case cases[] = {
      {"held still from the run-in", {0, 0}, false, false},
      {"dragged forward in the run-in", {0, 160}, true, false},
      {"dragged forward and right in the run-in", {120, 160}, true, true},
  };
  for (float fps : {20.0f, 40.0f, 60.0f}) {
    const float dt = 1 / fps;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << " at " << fps << " fps");
      test::PlaySceneRun run([dt](sd::EngineOptions& o) { o.fixedDt = dt; });
      sd::Engine& engine = run.engine();
      ASSERT_EQ(engine.LoadSceneNow("PlayScene").error, "");
      auto frames = [&](float seconds) {
        for (int i = 0, n = int(seconds * fps + 0.5f); i < n; ++i) engine.Step(dt);
      };
      GameTackManager* m = GameTackManager::Instance();
      sd::GameObject* prompt = sd::GameObject::Find("Canvas")->FindChild(UIConfig::StartUIName);
      engine.Step(dt);
      frames(0.2f);
      ASSERT_FALSE(prompt->activeSelf()) << "still in the run-in";
      const sd::Vector2 press{360, 400};
      sd::Input::InjectTouch(0, sd::TouchPhase::Began, press);
      engine.Step(dt);
      sd::Input::InjectTouch(0, sd::TouchPhase::Moved, press + c.drag);
      engine.Step(dt);
      // Held still from here on.
      for (int i = 0; i < 400 && m->GetGameState() != GameStatues::PLAY; ++i) engine.Step(dt);
      ASSERT_EQ(m->GetGameState(), GameStatues::PLAY);
      const sd::Vector3 start = m->GetMainPlayer()->transform().position();
      frames(1);
      const sd::Vector3 moved = m->GetMainPlayer()->transform().position() - start;
      if (c.runs) {
        EXPECT_GT(moved.z, 3.0f) << "ran forward in the second after the start";
      } else {
        EXPECT_NEAR(moved.z, 0.0f, 0.01f);
        EXPECT_NEAR(moved.x, 0.0f, 0.01f);
      }
      if (c.toTheRight) {
        EXPECT_GT(moved.x, 0.5f) << "and to the right";
      }
    }
  }
}

}  // namespace
