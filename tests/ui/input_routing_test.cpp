// The UI system reads the frame's touches and mouse from the input system.
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/joystick.h"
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
    b->AddComponent<RectTransform>()->SetSizeDelta({200, 100});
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

// A pointer held down before a control appears under it: the joystick takes it (a finger
// held through the start of a level steers), counting its drag from where it went down when
// that was on nothing over the joystick, else from where it is taken; a button does not take
// it (no click from a press it never had). Touch and mouse, held still or moving.
TEST_F(InputRouting, APointerHeldBeforeAControlAppears) {
  GameObject* zone = GameObject::Create("Joystick", &button->gameObject().transform().parent()->gameObject());
  auto* rt = zone->AddComponent<RectTransform>();
  rt->SetAnchoredPosition({0, -400});
  rt->SetSizeDelta({720, 300});
  zone->AddComponent<Image>();
  auto* joy = zone->AddComponent<Joystick>();
  std::vector<Vector2> downs, drags;
  joy->onPointerDown.AddListener([&](Vector2 v) { downs.push_back(v); });
  joy->onDrag.AddListener([&](Vector2 v) { drags.push_back(v); });
  const float scale = zone->GetComponentInParent<Canvas>()->scaleFactor();
  const Vector2 onJoystick{360, 240}, onButton{360, 640}, away{360, 1200};
  struct Case {
    const char* name;
    bool mouse, moving;
  };
  const Case cases[] = {
      {"finger held still", false, false},
      {"finger moving", false, true},
      {"mouse held still", true, false},
      {"mouse moving", true, true},
  };
  auto hold = [&](const Case& c, Vector2 p, bool began) {
    if (c.mouse)
      Input::InjectMouse(p, true);
    else
      Input::InjectTouch(0, began ? TouchPhase::Began : c.moving ? TouchPhase::Moved : TouchPhase::Stationary, p);
    Frame();
  };
  auto moveTo = [&](const Case& c, Vector2 p) {
    if (c.mouse)
      Input::InjectMouse(p, true);
    else
      Input::InjectTouch(0, TouchPhase::Moved, p);
    Frame();
  };
  auto lift = [&](const Case& c, Vector2 p) {
    if (c.mouse)
      Input::InjectMouse(p, false);
    else
      Input::InjectTouch(0, TouchPhase::Ended, p);
    Frame();
    Frame();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    downs.clear();
    drags.clear();
    clicks = 0;
    // Pressed on nothing, then the joystick shows under the held pointer.
    zone->SetActive(false);
    const Vector2 step = c.moving ? Vector2{3, 0} : Vector2{};
    Vector2 p = onJoystick;
    hold(c, p, true);
    hold(c, p += step, false);
    EXPECT_TRUE(downs.empty());
    zone->SetActive(true);
    hold(c, p += step, false);
    const Vector2 taken = joy->ValueFor(p - onJoystick, scale);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], taken);
    // The drag made before the joystick showed steers at once, even if the finger stays.
    if (c.moving) {
      ASSERT_EQ(drags.size(), 1u);
      EXPECT_GT(drags[0].x, 0);
      EXPECT_EQ(drags[0], taken);
    } else {
      EXPECT_TRUE(drags.empty()) << "a still finger has not dragged";
    }
    hold(c, p += step, false);
    EXPECT_EQ(joy->value(), joy->ValueFor(p - onJoystick, scale));
    EXPECT_EQ(joy->trackedPointer(), c.mouse ? kMousePointerId : 0);
    lift(c, p);
    EXPECT_FALSE(joy->isTracking());

    // Pressed on nothing, then a button shows under it: no press, no click.
    button->gameObject().SetActive(false);
    hold(c, onButton, true);
    button->gameObject().SetActive(true);
    hold(c, onButton + step, false);
    EXPECT_FALSE(button->isPressed());
    lift(c, onButton);
    EXPECT_EQ(clicks, 0);

    // Pressed on the button, which goes; the pointer then comes onto the joystick.
    hold(c, onButton, true);
    button->gameObject().SetActive(false);
    moveTo(c, onJoystick);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[1], Vector2(0, 0)) << "the button's press does not count as a drag";
    lift(c, onJoystick);
    button->gameObject().SetActive(true);
    EXPECT_EQ(clicks, 0);

    // Pressed on a button where the joystick will show, which goes; the joystick then shows
    // under the finger a little way on: the button's press is no drag either.
    zone->SetActive(false);
    auto* buttonRect = button->gameObject().GetComponent<RectTransform>();
    buttonRect->SetAnchoredPosition({0, -400});
    hold(c, onJoystick, true);
    button->gameObject().SetActive(false);
    moveTo(c, onJoystick + Vector2{30, 0});
    const size_t dragsBefore = drags.size();
    zone->SetActive(true);
    hold(c, onJoystick + Vector2{30, 0}, false);
    ASSERT_EQ(downs.size(), 3u);
    EXPECT_EQ(downs[2], Vector2(0, 0));
    EXPECT_EQ(drags.size(), dragsBefore);
    lift(c, onJoystick + Vector2{30, 0});
    buttonRect->SetAnchoredPosition({0, 0});
    button->gameObject().SetActive(true);
    EXPECT_EQ(clicks, 0);

    // Held on nothing away from where the joystick shows: taken only once it comes under it.
    zone->SetActive(false);
    hold(c, away, true);
    zone->SetActive(true);
    hold(c, away + step, false);
    EXPECT_EQ(downs.size(), 3u);
    EXPECT_FALSE(joy->isTracking());
    moveTo(c, onJoystick);
    ASSERT_EQ(downs.size(), 4u);
    EXPECT_EQ(downs[3], Vector2(0, 0)) << "pressed off the joystick: counted from where it came on";
    lift(c, onJoystick);
    EXPECT_FALSE(joy->isTracking());
  }
}

}  // namespace
