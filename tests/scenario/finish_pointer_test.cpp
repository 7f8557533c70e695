// A finger or the mouse still held when the runner crosses the finish: the level's steering
// ends there, so the joystick goes (drawn or not, it takes no more input), and the pointer,
// moved and let go over the photo button, presses nothing the player did not press.
#include <gtest/gtest.h>

#include <vector>

#include "flow/game_tack_manager.h"
#include "flow/scene_level_data.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"
#include "play_scene_run.h"
#include "player/charactor_controller.h"
#include "triggers/end_triggle.h"
#include "ui/ui_config.h"

namespace {

constexpr float kPressX = 360, kPressY = 300, kFullDrag = 120;  // a thumb held straight up
constexpr float kRunUp = 2;                                     // units before the finish line

enum class Pointer { Finger, Mouse, None };

struct FinishCase {
  const char* name;
  Pointer held;  // what is down when the runner crosses (None: let go before, put on the line)
  float fps;
};

class HeldPointer {
 public:
  explicit HeldPointer(Pointer kind) : kind_(kind) {}
  void Down(sd::Vector2 p) { Send(p, true, sd::TouchPhase::Began); }
  void Move(sd::Vector2 p) { Send(p, true, sd::TouchPhase::Moved); }
  void Up(sd::Vector2 p) { Send(p, false, sd::TouchPhase::Ended); }

 private:
  void Send(sd::Vector2 p, bool held, sd::TouchPhase phase) {
    if (kind_ == Pointer::Mouse)
      sd::Input::InjectMouse(p, held);
    else
      sd::Input::InjectTouch(0, phase, p);
  }
  Pointer kind_;
};

sd::Vector2 CenterOf(sd::GameObject* o) {
  sd::Vector3 c[4];
  o->GetComponent<sd::RectTransform>()->GetWorldCorners(c);
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

TEST(FinishWithPointerHeld, TheJoystickGoesAndTheEndScreensTakeOnlyANewPress) {
  const FinishCase cases[] = {
      {"finger held", Pointer::Finger, 40},
      {"mouse held", Pointer::Mouse, 60},
      {"nothing held", Pointer::None, 20},
  };
  for (const FinishCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " at " << c.fps << " fps");
    const float dt = 1 / c.fps;
    test::PlaySceneRun run([dt](sd::EngineOptions& o) { o.fixedDt = dt; });
    sd::Engine& engine = run.engine();
    ASSERT_EQ(engine.LoadSceneNow("PlayScene").error, "");
    HeldPointer pointer(c.held == Pointer::Mouse ? Pointer::Mouse : Pointer::Finger);
    const sd::Vector2 press{kPressX, kPressY}, drag{kPressX, kPressY + kFullDrag};
    auto frames = [&](float seconds, auto each) {
      for (int i = 0, n = int(seconds / dt + 0.5f); i < n; ++i) {
        each();
        engine.Step(dt);
      }
    };
    auto nothing = [] {};
    frames(3, nothing);  // the run-in and the start clip

    GameTackManager* m = GameTackManager::Instance();
    ASSERT_TRUE(m && m->state().m_kLevelData);
    CharactorController* runner = m->GetMainPlayer();
    std::vector<EndTriggle*> ends;
    m->state().m_kLevelData->gameObject().GetComponentsInChildren<EndTriggle>(ends);
    ASSERT_EQ(ends.size(), 1u);
    const sd::Vector3 line = ends[0]->transform().position();
    sd::GameObject* canvas = sd::GameObject::Find("Canvas");
    sd::GameObject* joystickScreen = canvas->FindChild(UIConfig::JoyTickUIName);
    auto* joystick = joystickScreen->FindChild("Joystick")->GetComponent<sd::Joystick>();
    sd::GameObject* ring = joystickScreen->FindChild("Joystick/Background");
    sd::GameObject* capture = canvas->FindChild(UIConfig::UICaptureName);
    sd::GameObject* win = canvas->FindChild(UIConfig::GameWinName);

    pointer.Down(press);
    frames(0.2f, [&] { pointer.Move(drag); });
    ASSERT_EQ(m->GetGameState(), GameStatues::PLAY);
    ASSERT_TRUE(ring->activeInHierarchy()) << "the ring shows while steering";
    if (c.held == Pointer::None) {
      pointer.Up(drag);
      engine.Step(dt);
      runner->transform().SetPosition({line.x, 0, line.z});
    } else {
      runner->transform().SetPosition({line.x, 0, line.z - kRunUp});
    }
    auto steer = [&] {
      if (c.held != Pointer::None) pointer.Move(drag);
    };
    for (int i = 0; i < 40 && m->GetGameState() == GameStatues::PLAY; ++i) frames(dt, steer);
    ASSERT_EQ(m->GetGameState(), GameStatues::END) << "the runner crossed the finish";
    EXPECT_FALSE(joystickScreen->activeSelf()) << "no joystick once the steering has ended";
    EXPECT_FALSE(ring->activeSelf()) << "nor its ring, the next time the joystick shows";
    EXPECT_FALSE(joystick->isTracking());

    // Still held through the walk to the photo spot, then let go over the photo button.
    frames(3, steer);
    ASSERT_TRUE(capture->activeSelf()) << "the photo prompt is up";
    EXPECT_FALSE(joystickScreen->activeSelf());
    const sd::Vector2 button = CenterOf(capture->FindChild("PhotoButton"));
    if (c.held != Pointer::None) {
      frames(0.1f, [&] { pointer.Move(button); });
      pointer.Up(button);
      frames(0.5f, nothing);
      EXPECT_TRUE(capture->activeSelf()) << "a release is no press of the photo button";
      EXPECT_FALSE(win->activeSelf());
    }

    // A tap of its own takes the photo.
    pointer.Down(button);
    engine.Step(dt);
    pointer.Up(button);
    frames(0.2f, nothing);
    EXPECT_FALSE(capture->activeSelf());
    EXPECT_TRUE(win->activeSelf()) << "the win screen follows the photo";
    EXPECT_FALSE(joystickScreen->activeSelf());
  }
}

}  // namespace
