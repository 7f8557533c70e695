// The UI system reads the frame's touches and mouse from the input system.
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "ui_fixture.h"

using namespace sd;

namespace {

class InputRouting : public ::testing::Test {
 protected:
  InputRouting() : engine(test::UIOptions()) {
    Screen::SetSize(720, 1280);
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.AddSystem(std::make_unique<UISystem>(false));
    GameObject* c = GameObject::Create("Canvas");
    c->AddComponent<Canvas>();
    GameObject* b = GameObject::Create("Button", c);
    b->AddComponent<RectTransform>()->sizeDelta = {200, 100};
    b->AddComponent<Image>();
    button = b->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }
  void Frame() { engine.Step(1 / 40.f); }
  Engine engine;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(InputRouting, ATapOnAButtonClicksIt) {
  Input::InjectTouch(0, TouchPhase::Began, {360, 640});
  Frame();
  EXPECT_TRUE(button->isPressed());
  EXPECT_TRUE(EventSystem::IsPointerOverUI(0));
  Input::InjectTouch(0, TouchPhase::Ended, {360, 640});
  Frame();
  EXPECT_EQ(clicks, 1);
  Frame();
  EXPECT_FALSE(EventSystem::IsPointerOverUI(0));  // the finger is gone
}

// Touch phases as the input system reports them, frame by frame: a lost finger clicks nothing.
TEST_F(InputRouting, TouchPhasesClickOnlyOnARelease) {
  struct Case {
    const char* name;
    std::vector<std::vector<TouchPhase>> frames;
    int clicks;
  };
  const Case cases[] = {
      {"press and release in one frame", {{TouchPhase::Began, TouchPhase::Ended}}, 1},
      {"held, then released", {{TouchPhase::Began}, {TouchPhase::Stationary}, {TouchPhase::Ended}}, 1},
      {"held, then cancelled", {{TouchPhase::Began}, {TouchPhase::Moved}, {TouchPhase::Canceled}}, 0},
      {"press and cancel in one frame", {{TouchPhase::Began, TouchPhase::Canceled}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    for (const auto& frame : c.frames) {
      for (TouchPhase p : frame) Input::InjectTouch(0, p, {360, 640});
      Frame();
    }
    Frame();
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_FALSE(button->isPressed());
  }
}

TEST_F(InputRouting, TheMouseClicksAndHovers) {
  Input::InjectMouse({10, 10}, false);
  Frame();
  EXPECT_FALSE(EventSystem::IsPointerOverUI(kMousePointerId));
  Input::InjectMouse({360, 640}, true);
  Frame();
  EXPECT_TRUE(EventSystem::IsPointerOverUI(kMousePointerId));
  Input::InjectMouse({370, 650}, false);
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(EventSystem::IsPointerOverUI(kMousePointerId));  // hovering still counts
}

TEST_F(InputRouting, ATapOpensADropdown) {
  GameObject* d = GameObject::Create("Chooser", &button->gameObject().transform().parent()->gameObject());
  d->AddComponent<RectTransform>()->SetAnchoredPosition({0, 300});
  d->AddComponent<Image>();
  auto* dd = d->AddComponent<Dropdown>();
  dd->AddOptions({"a", "b"});
  Input::InjectTouch(0, TouchPhase::Began, {360, 940});
  Frame();
  Input::InjectTouch(0, TouchPhase::Ended, {360, 940});
  Frame();
  EXPECT_TRUE(dd->isShown());
}

}  // namespace
