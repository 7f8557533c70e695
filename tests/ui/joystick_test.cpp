// The on-screen joystick: values for a table of drags, axis settings, and event order.
#include "platform/ui/joystick.h"

#include <string>
#include <vector>

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "ui_fixture.h"

using namespace sd;
using sd::test::UIFixture;

namespace {

// Sends presses, moves and releases to a joystick built on a test canvas, and checks the events it
// raises, the values they carry and where its background and handle end up. Build has to run
// before the first pointer call: it makes the zone and its parts, hooks a recorder to the three
// pointer events and lays the canvas out. The recorder fills two parallel lists, which the tests
// compare with what they expect.
class JoystickTest : public UIFixture {
 protected:
  // The lower half of the screen is the touch zone; the background and handle are images.
  void Build() {
    RectTransform* zone = Element("Joystick", {0, 0}, {1, 0.5f}, {0, 0}, {0, 0});
    zone->gameObject().AddComponent<Image>()->color = Color::clear();
    RectTransform* bg =
        Element("Background", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}, {0.5f, 0.5f}, &zone->gameObject());
    bg->gameObject().AddComponent<Image>();
    RectTransform* handle =
        Element("Handle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80}, {0.5f, 0.5f}, &bg->gameObject());
    handle->gameObject().AddComponent<Image>();
    // The joystick is added and given its parts while the zone is inactive, so it first becomes
    // active with background and handle already set.
    zone->gameObject().SetActive(false);
    joy = zone->gameObject().AddComponent<Joystick>();
    joy->background = bg;
    joy->handle = handle;
    zone->gameObject().SetActive(true);
    joy->onPointerDown.AddListener([this](Vector2 v) { Record("down", v); });
    joy->onDrag.AddListener([this](Vector2 v) { Record("drag", v); });
    joy->onPointerUp.AddListener([this](Vector2 v) { Record("up", v); });
    ui->Layout();
  }
  // Grows both lists together: values[i] is what events[i] carried, and the tests index them that
  // way.
  void Record(const char* what, Vector2 v) {
    events.push_back(what);
    values.push_back(v);
  }
  Vector2 press() const { return At({0, -300}); }  // inside the zone

  Joystick* joy = nullptr;
  std::vector<std::string> events;
  std::vector<Vector2> values;
};

struct DragCase {
  const char* name;
  JoystickAxes axes;
  Vector2 offset;  // canvas units from the press point
  // The offset over the radius of 100 units, cut to length 1, and only then reduced to the active
  // axes. The order shows in (300, 400) with Horizontal: its length of 500 is cut to (0.6, 0.8)
  // and x stays 0.6, where dropping y first would give 1.
  Vector2 value;
};

const DragCase kDrags[] = {
    {"inside", JoystickAxes::Both, {30, 40}, {0.3f, 0.4f}},
    {"on the rim", JoystickAxes::Both, {0, -100}, {0, -1}},
    {"beyond, clamped to the radius", JoystickAxes::Both, {300, 400}, {0.6f, 0.8f}},
    {"far left", JoystickAxes::Both, {-250, 0}, {-1, 0}},
    {"horizontal only", JoystickAxes::Horizontal, {30, 40}, {0.3f, 0}},
    {"horizontal only, beyond", JoystickAxes::Horizontal, {300, 400}, {0.6f, 0}},
    {"vertical only", JoystickAxes::Vertical, {30, -40}, {0, -0.4f}},
    {"vertical only, beyond", JoystickAxes::Vertical, {-300, 400}, {0, 0.8f}},
    {"no movement", JoystickAxes::Both, {0, 0}, {0, 0}},
};

// The value is the same fraction of the radius whatever the window size.
class JoystickDrags : public JoystickTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(JoystickDrags, ValuesForATableOfDrags) {
  Screen::SetSize(GetParam().first, GetParam().second);
  Build();
  // 1 at 720 x 1280 and 1.5 at 1080 x 1920, where the offset (30, 40) becomes a move of (45, 60)
  // pixels and must still give (0.3, 0.4).
  const float s = canvas->scaleFactor();
  for (const DragCase& c : kDrags) {
    SCOPED_TRACE(c.name);
    events.clear();
    values.clear();
    joy->activatedAxes = c.axes;
    Down(press());
    Move(press() + c.offset * s);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NEAR(values[1].x, c.value.x, 1e-4f);
    EXPECT_NEAR(values[1].y, c.value.y, 1e-4f);
    EXPECT_LE(values[1].magnitude(), 1.0f + 1e-5f);
    // The anchored position is in canvas units, so the radius is not multiplied by the scale.
    EXPECT_NEAR(joy->handle->anchoredPosition().x, c.value.x * joy->radius, 1e-2f);  // the handle shows it
    EXPECT_NEAR(joy->handle->anchoredPosition().y, c.value.y * joy->radius, 1e-2f);
    // The joystick follows one pointer until it lifts, so without this release the next row's
    // press would not start a new drag.
    Up(press() + c.offset * s);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, JoystickDrags,
                         ::testing::Values(std::make_pair(720, 1280), std::make_pair(1080, 1920)),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

// The up event repeats the last drag's value, while the joystick's own value and its handle are
// back at zero once the release is handled. The canvas scale is 1 here, so 50 pixels are exactly
// half the radius.
TEST_F(JoystickTest, EventsComeDownDragsUpInOrder) {
  Build();
  Down(press());
  Move(press() + Vector2{50, 0});
  Move(press() + Vector2{50, 0});  // no move, but a move event: a drag all the same
  Move(press() + Vector2{0, 200});
  Up(press() + Vector2{0, 200});
  const std::vector<std::string> want = {"down", "drag", "drag", "drag", "up"};
  EXPECT_EQ(events, want);
  EXPECT_EQ(values[0], Vector2(0, 0));
  EXPECT_EQ(values[1], Vector2(0.5f, 0));
  EXPECT_EQ(values[3], Vector2(0, 1));
  EXPECT_EQ(values[4], Vector2(0, 1));  // the last value
  EXPECT_FALSE(joy->isTracking());
  EXPECT_EQ(joy->value(), Vector2(0, 0));
  EXPECT_EQ(joy->handle->anchoredPosition(), Vector2(0, 0));
}

TEST_F(JoystickTest, OnlyTheFirstFingerIsFollowed) {
  Build();
  Down(press(), 0);
  // Finger 1 lands, moves and lifts while finger 0 holds the stick. Had its move counted there
  // would be a second drag; had its release counted, finger 0 would have lost the stick before its
  // own move.
  Down(press() + Vector2{100, 0}, 1);  // a second finger on the zone
  Move(press() + Vector2{0, 50}, 1);
  Up(press(), 1);
  Move(press() + Vector2{-50, 0}, 0);
  const std::vector<std::string> want = {"down", "drag"};
  EXPECT_EQ(events, want);
  EXPECT_EQ(values[1], Vector2(-0.5f, 0));
  EXPECT_EQ(joy->trackedPointer(), 0);
  Up(press(), 0);
  Down(press(), 1);  // now a new finger is taken
  EXPECT_EQ(joy->trackedPointer(), 1);
}

TEST_F(JoystickTest, APressOutsideTheZoneIsNotTheJoysticks) {
  Build();
  Down(At({0, 300}));  // upper half
  Move(At({0, 200}));
  Up(At({0, 200}));
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(EventSystem::IsPointerOverUI(0));
  Down(press());
  EXPECT_TRUE(EventSystem::IsPointerOverUI(0));
  Move(At({0, 300}));  // dragging out of the zone keeps the finger
  EXPECT_EQ(events.back(), "drag");
}

TEST_F(JoystickTest, TheBackgroundJumpsToThePressAndComesBack) {
  Build();
  // Read after Build, whose layout pass has put the background in its resting place.
  Vector3 rest = joy->background->transform().position();
  Vector2 p = At({-200, -400});
  auto near = [](Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-3f; };
  Down(p);
  EXPECT_TRUE(near(joy->background->transform().position(), {p.x, p.y, 0}));
  Up(p);
  EXPECT_TRUE(near(joy->background->transform().position(), rest));
  joy->backgroundFollowsPress = false;
  Down(p);
  EXPECT_TRUE(near(joy->background->transform().position(), rest));
}

TEST_F(JoystickTest, TheGameShowsAndHidesTheBackground) {
  Build();
  joy->ShowBackground(false);
  EXPECT_FALSE(joy->background->gameObject().activeSelf());
  Down(press());  // the zone still takes the finger
  EXPECT_EQ(events.size(), 1u);
  joy->ShowBackground(true);
  EXPECT_TRUE(joy->background->gameObject().activeInHierarchy());
}

TEST_F(JoystickTest, ActivatedAxesByNumber) {
  Build();
  const std::pair<int, JoystickAxes> cases[] = {
      {1, JoystickAxes::Horizontal}, {2, JoystickAxes::Vertical}, {3, JoystickAxes::Both}, {0, JoystickAxes::Both}};
  for (auto [n, axes] : cases) {
    joy->SetActivatedAxes(n);
    EXPECT_EQ(joy->activatedAxes, axes) << n;
  }
}

TEST_F(JoystickTest, HandlersMayHideOrDestroyTheJoystick) {
  Build();
  Ref<Joystick> ref = joy;
  // Runs inside the joystick's own drag event: the drag that triggers it is recorded, and hiding
  // the object also ends the tracking.
  joy->onDrag.AddListener([this](Vector2) { joy->gameObject().SetActive(false); });
  Down(press());
  Move(press() + Vector2{10, 0});
  Move(press() + Vector2{20, 0});  // inactive: no more events
  Up(press());
  const std::vector<std::string> want = {"down", "drag"};
  EXPECT_EQ(events, want);
  EXPECT_FALSE(joy->isTracking());

  joy->gameObject().SetActive(true);
  // Also drops the recorder that Build added, so the rest is judged by the Ref alone.
  joy->onDrag.RemoveAllListeners();
  // The object goes away while it is raising this very event, so joy must not be used after the
  // move.
  joy->onDrag.AddListener([this](Vector2) { DestroyImmediate(&joy->gameObject()); });
  Down(press());
  Move(press() + Vector2{10, 0});
  Up(press());
  EXPECT_FALSE(ref);
}

}  // namespace
