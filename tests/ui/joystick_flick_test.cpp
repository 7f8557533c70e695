// Input by frame through the UI system to the joystick: a press and its first move in one
// frame keep the drag measured from where the finger went down.
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/input_state.h"
#include "platform/input/input_system.h"
#include "platform/ui/joystick.h"
#include "ui_fixture.h"

using namespace sd;
using sd::test::UIFixture;

namespace {

// One raw event: a touch (finger 0) or the primary mouse button, in canvas units from the
// press point at the screen's lower middle.
struct Ev {
  enum Kind { TouchDown, TouchMove, TouchUp, MouseDown, MouseMove, MouseUp } kind;
  Vector2 offset;
};
struct FlickCase {
  const char* name;
  std::vector<std::vector<Ev>> frames;  // the events of each frame
  std::vector<std::string> events;      // what the joystick reported, in order
  Vector2 value;                        // its value after the last frame
};
void PrintTo(const FlickCase& c, std::ostream* os) { *os << c.name; }

const FlickCase kFlicks[] = {
    {"TouchDownAndMoveInOneFrame",
     {{{Ev::TouchDown, {0, 0}}, {Ev::TouchMove, {50, 0}}}, {}, {}},
     {"down", "drag"},
     {0.5f, 0}},
    {"TouchDownAndTwoMovesInOneFrame",
     {{{Ev::TouchDown, {0, 0}}, {Ev::TouchMove, {20, 0}}, {Ev::TouchMove, {0, 100}}}, {}},
     {"down", "drag"},
     {0, 1}},
    {"TouchDownThenMove", {{{Ev::TouchDown, {0, 0}}}, {{Ev::TouchMove, {0, 40}}}, {}}, {"down", "drag"}, {0, 0.4f}},
    {"TouchTap", {{{Ev::TouchDown, {0, 0}}}, {{Ev::TouchUp, {0, 0}}}}, {"down", "up"}, {0, 0}},
    {"MouseDownAndMoveInOneFrame",
     {{{Ev::MouseDown, {0, 0}}, {Ev::MouseMove, {-30, 40}}}, {}, {}},
     {"down", "drag"},
     {-0.3f, 0.4f}},
    {"MouseDownThenMove", {{{Ev::MouseDown, {0, 0}}}, {{Ev::MouseMove, {0, -100}}}}, {"down", "drag"}, {0, -1}},
    {"MousePressOnly", {{{Ev::MouseDown, {0, 0}}}, {}}, {"down"}, {0, 0}},
};

class JoystickFlicks : public UIFixture, public ::testing::WithParamInterface<FlickCase> {
 protected:
  JoystickFlicks() { input = engine.AddSystem(std::make_unique<InputSystem>()); }

  void Build() {
    RectTransform* zone = Element("Joystick", {0, 0}, {1, 0.5f}, {0, 0}, {0, 0});
    zone->gameObject().AddComponent<Image>()->color = Color::clear();
    zone->gameObject().SetActive(false);
    joy = zone->gameObject().AddComponent<Joystick>();
    zone->gameObject().SetActive(true);
    joy->onPointerDown.AddListener([this](Vector2) { events.push_back("down"); });
    joy->onDrag.AddListener([this](Vector2) { events.push_back("drag"); });
    joy->onPointerUp.AddListener([this](Vector2) { events.push_back("up"); });
    ui->Layout();
  }
  // The input step of one frame: what the device said, then the UI's look at it.
  void Frame(const std::vector<Ev>& evs) {
    const Vector2 press = At({0, -300});
    const float s = canvas->scaleFactor();
    for (const Ev& e : evs) {
      const Vector2 p = press + e.offset * s;
      using K = RawInputEvent::Kind;
      switch (e.kind) {
        case Ev::TouchDown:
          Input::InjectTouch(0, TouchPhase::Began, p);
          break;
        case Ev::TouchMove:
          Input::InjectTouch(0, TouchPhase::Moved, p);
          break;
        case Ev::TouchUp:
          Input::InjectTouch(0, TouchPhase::Ended, p);
          break;
        case Ev::MouseDown:
          InputState::Global().Queue({K::MouseDown, 0, p});
          break;
        case Ev::MouseMove:
          InputState::Global().Queue({K::MouseMove, 0, p});
          break;
        case Ev::MouseUp:
          InputState::Global().Queue({K::MouseUp, 0, p});
          break;
      }
    }
    InputState::Global().BuildFrame();
    ui->OnInput();
  }

  InputSystem* input = nullptr;
  Joystick* joy = nullptr;
  std::vector<std::string> events;
};

TEST_P(JoystickFlicks, DragIsMeasuredFromWhereThePressWent) {
  Build();
  for (const auto& f : GetParam().frames) Frame(f);
  EXPECT_EQ(events, GetParam().events);
  EXPECT_NEAR(joy->value().x, GetParam().value.x, 1e-4f);
  EXPECT_NEAR(joy->value().y, GetParam().value.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, JoystickFlicks, ::testing::ValuesIn(kFlicks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
