// UserInput: the first touch (or the mouse) turned into start / move / stationary / end,
// nothing over the UI. Each case is a list of frames, each frame the events injected
// before it and the callbacks expected in it.
#include "player/user_input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace {

using sd::TouchPhase;

// Polls its tracker once per frame, as an owner would.
class Poller : public sd::Component {
 public:
  // Must be set before the first engine step, since Update uses it without a null check.
  std::unique_ptr<UserInput> input;
  // The callbacks made by Rec write here by reference, so the log has to live as long as they can
  // be called.
  std::vector<std::string> log;
  void Update() override { input->UserControl(); }
};

// Turns a callback into a text such as "move(120,110)", so a frame's calls can be compared as a
// list of strings. Coordinates are cut to whole numbers, which is why the table uses whole ones.
// `what` is kept as a pointer, so pass a string literal.
UserInput::Callback Rec(std::vector<std::string>& log, const char* what) {
  return [&log, what](sd::Vector2 p) {
    log.push_back(std::string(what) + "(" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ")");
  };
}

// One type for both devices: `kind` decides whether the test injects a touch from finger, phase
// and pos, or a mouse state from pos and down.
struct Ev {
  enum Kind { Touch, Mouse } kind;
  int finger;
  TouchPhase phase;  // touches
  sd::Vector2 pos;
  bool down;  // mouse
};
Ev T(int f, TouchPhase ph, float x, float y) { return {Ev::Touch, f, ph, {x, y}, false}; }
// The finger and phase are fillers here, as a mouse event never reads them.
Ev M(float x, float y, bool down) { return {Ev::Mouse, 0, TouchPhase::Began, {x, y}, down}; }

// `expect` is the exact list in call order, so an empty one demands that nothing fires in that
// frame.
struct Frame {
  std::vector<Ev> events;
  std::vector<std::string> expect;
};
// `withStationary` picks the four-callback or the three-callback constructor of UserInput.
struct Case {
  const char* name;
  bool withStationary;
  std::vector<Frame> frames;
};

// The UI box covers x 500..700, y 500..700 of a 720 x 1280 screen.
const std::vector<Case>& Cases() {
  // A frame without events leaves the finger or button as it was, so a held one reports
  // stationary. A mouse press gives start and, in the same frame, stationary or move; a touch
  // gives start alone. Moving the mouse from x 10 to 11 is exactly the threshold of 1 and already
  // counts as a move. After a release over the UI no end was sent, so the next press continues
  // with move instead of a second start.
  static const std::vector<Case> cases = {
      {"touch phases",
       true,
       {{{T(0, TouchPhase::Began, 100, 100)}, {"start(100,100)"}},
        {{T(0, TouchPhase::Moved, 120, 110)}, {"move(120,110)"}},
        {{}, {"stationary(120,110)"}},
        {{T(0, TouchPhase::Ended, 120, 110)}, {"end(120,110)"}},
        {{}, {}}}},
      {"only the first of two fingers",
       true,
       {{{T(0, TouchPhase::Began, 100, 100), T(1, TouchPhase::Began, 300, 300)}, {"start(100,100)"}},
        {{T(1, TouchPhase::Moved, 320, 300)}, {"stationary(100,100)"}},
        {{T(0, TouchPhase::Ended, 100, 100)}, {"end(100,100)"}}}},
      {"a canceled touch fires nothing",
       true,
       {{{T(0, TouchPhase::Began, 100, 100)}, {"start(100,100)"}}, {{T(0, TouchPhase::Canceled, 100, 100)}, {}}}},
      {"a touch over the UI fires nothing in any phase",
       true,
       {{{T(0, TouchPhase::Began, 600, 600)}, {}},
        {{T(0, TouchPhase::Moved, 620, 600)}, {}},
        {{}, {}},
        {{T(0, TouchPhase::Ended, 620, 600)}, {}}}},
      {"mouse press, still, a move of exactly the threshold, release",
       true,
       {{{M(10, 10, false)}, {}},
        {{M(10, 10, true)}, {"start(10,10)", "stationary(10,10)"}},
        {{M(11, 10, true)}, {"move(11,10)"}},
        {{}, {"stationary(11,10)"}},
        {{M(11, 10, false)}, {"end(11,10)"}},
        {{}, {}}}},
      {"mouse without a stationary callback",
       false,
       {{{M(10, 10, false)}, {}},
        {{M(10, 10, true)}, {"start(10,10)"}},
        {{}, {}},
        {{M(40, 10, true)}, {"move(40,10)"}}}},
      {"mouse pressed over the UI and dragged off",
       true,
       {{{M(600, 600, false)}, {}},
        {{M(600, 600, true)}, {}},
        {{M(100, 600, true)}, {"start(100,600)", "move(100,600)"}}}},
      {"mouse released over the UI: no end, no second start",
       true,
       {{{M(100, 100, false)}, {}},
        {{M(100, 100, true)}, {"start(100,100)", "stationary(100,100)"}},
        {{M(600, 600, true)}, {}},
        {{M(600, 600, false)}, {}},
        {{M(100, 100, true)}, {"move(100,100)"}}}},
  };
  return cases;
}

// Each case gets a fresh engine, canvas and tracker, so no press or tracker state is carried over
// through them from the case before.
TEST(UserInput, CallbacksByFrame) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    sd::Screen::SetSize(720, 1280);
    sd::EngineOptions o;
    o.noRender = true;
    sd::Engine engine(o);
    engine.AddSystem(std::make_unique<sd::InputSystem>());
    engine.AddSystem(std::make_unique<sd::UISystem>(false));
    auto* canvasObj = sd::GameObject::Create("Canvas");
    canvasObj->AddComponent<sd::Canvas>();
    auto* box = sd::GameObject::Create("Box", canvasObj);
    // Inactive while the rectangle is being set up, then switched on with its final place and
    // size.
    box->SetActive(false);
    auto* rt = box->AddComponent<sd::RectTransform>();
    // With anchors and pivot all at the corner (0,0), the position 500 and size 200 give a box
    // from 500 to 700 on both axes. The table's point (600,600) is inside it, while (100,600) is
    // outside on x.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({500, 500});
    rt->SetSizeDelta({200, 200});
    box->AddComponent<sd::Image>();
    box->SetActive(true);

    auto* poller = sd::GameObject::Create("Owner")->AddComponent<Poller>();
    std::vector<std::string>& log = poller->log;
    poller->input =
        c.withStationary
            ? std::make_unique<UserInput>(Rec(log, "start"), Rec(log, "move"), Rec(log, "stationary"), Rec(log, "end"))
            : std::make_unique<UserInput>(Rec(log, "start"), Rec(log, "move"), Rec(log, "end"));
    // The table's move from 10 to 11 tests the exact limit only while this default is 1.
    EXPECT_EQ(poller->input->threshold, 1);
    for (size_t f = 0; f < c.frames.size(); ++f) {
      // All of a frame's events go in before the step, so two fingers can touch down in the same
      // frame.
      for (const Ev& e : c.frames[f].events) {
        if (e.kind == Ev::Touch)
          sd::Input::InjectTouch(e.finger, e.phase, e.pos);
        else
          sd::Input::InjectMouse(e.pos, e.down);
      }
      // Cleared before each step, so the comparison sees this frame's callbacks and nothing older.
      log.clear();
      engine.Step(1 / 40.0f);
      EXPECT_EQ(log, c.frames[f].expect) << "frame " << f;
    }
  }
}

}  // namespace
