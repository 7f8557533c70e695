// The input state machine: raw device events per frame in, touches and mouse state out.
#include "platform/input/input_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"

using namespace sd;
using K = RawInputEvent::Kind;
using P = TouchPhase;

namespace {

// What one touch must look like after the step. The delta defaults to zero, so rows leave it out
// when the finger hasn't moved.
struct Want {
  int finger;
  TouchPhase phase;
  Vector2 pos;
  Vector2 delta{};
};

// Rows are filled in member order and may stop early. A touch-only row thus still expects the
// mouse to be up and the pointer to be at (0, 0).
struct FrameCase {
  std::vector<RawInputEvent> events;  // arrive before this frame's input step
  std::vector<Want> touches;          // in list order
  // Mouse primary button: held / went down / went up this frame, and the pointer.
  bool held = false, down = false, up = false;
  Vector2 mouse{};
};

// The frames run one after another in the same engine, so each row builds on the state the row
// before it left.
struct SequenceCase {
  const char* name;
  std::vector<FrameCase> frames;
};
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

// Short builders for the table. The id is the finger for touches and the button for mouse presses
// and releases, where 0 is the primary button.
RawInputEvent Down(int id, float x, float y) { return {K::TouchDown, id, {x, y}}; }
RawInputEvent Move(int id, float x, float y) { return {K::TouchMove, id, {x, y}}; }
RawInputEvent Up(int id, float x, float y) { return {K::TouchUp, id, {x, y}}; }
RawInputEvent Cancel(int id, float x, float y) { return {K::TouchCancel, id, {x, y}}; }
RawInputEvent MMove(float x, float y) { return {K::MouseMove, 0, {x, y}}; }
RawInputEvent MDown(float x, float y) { return {K::MouseDown, 0, {x, y}}; }
RawInputEvent MUp(float x, float y) { return {K::MouseUp, 0, {x, y}}; }

// In the drag, two moves in one frame merge: from (10, 20) by way of (15, 20) to (18, 24) is a
// single Moved with delta (8, 4). A move to the same spot counts as Stationary, and a lift at (30,
// 24) still reports its delta (12, 0). A press and lift arriving together are spread over two
// frames, so a reader polling once per frame sees both. For the same reason a reused finger waits
// until its Ended has been reported.
const SequenceCase kCases[] = {
    {"OneFingerTap",
     {{{Down(0, 10, 20)}, {{0, P::Began, {10, 20}}}},
      {{}, {{0, P::Stationary, {10, 20}}}},
      {{Up(0, 10, 20)}, {{0, P::Ended, {10, 20}}}},
      {{}, {}}}},
    {"DragReportsMovedThenStationary",
     {{{Down(0, 10, 20)}, {{0, P::Began, {10, 20}}}},
      {{Move(0, 15, 20), Move(0, 18, 24)}, {{0, P::Moved, {18, 24}, {8, 4}}}},
      {{Move(0, 18, 24)}, {{0, P::Stationary, {18, 24}}}},
      {{Up(0, 30, 24)}, {{0, P::Ended, {30, 24}, {12, 0}}}},
      {{}, {}}}},
    {"DownAndUpInOneFrameSpreadOverTwo",
     {{{Down(0, 5, 5), Up(0, 5, 5)}, {{0, P::Began, {5, 5}}}}, {{}, {{0, P::Ended, {5, 5}}}}, {{}, {}}}},
    {"TwoFingersKeepTheirOrderAndIds",
     {{{Down(0, 10, 10)}, {{0, P::Began, {10, 10}}}},
      {{Down(1, 50, 60)}, {{0, P::Stationary, {10, 10}}, {1, P::Began, {50, 60}}}},
      {{Move(1, 55, 60), Up(0, 10, 10)}, {{0, P::Ended, {10, 10}}, {1, P::Moved, {55, 60}, {5, 0}}}},
      {{}, {{1, P::Stationary, {55, 60}}}},
      {{Up(1, 55, 60)}, {{1, P::Ended, {55, 60}}}},
      {{}, {}}}},
    {"CanceledTouchEndsAsCanceled",
     {{{Down(0, 1, 2)}, {{0, P::Began, {1, 2}}}},
      {{Cancel(0, 3, 2)}, {{0, P::Canceled, {3, 2}, {2, 0}}}},
      {{Move(0, 9, 9)}, {}}}},
    {"FingerReusedAfterLiftWaitsAFrame",
     {{{Down(0, 1, 1)}, {{0, P::Began, {1, 1}}}},
      {{Up(0, 1, 1), Down(0, 7, 7)}, {{0, P::Ended, {1, 1}}}},
      {{}, {{0, P::Began, {7, 7}}}}}},
    {"EventsOfUnknownFingersAreIgnored", {{{Move(3, 1, 1), Up(4, 1, 1), Cancel(5, 1, 1)}, {}}}},
    {"MousePressHoldRelease",
     {{{MMove(100, 200)}, {}, false, false, false, {100, 200}},
      {{MDown(100, 200)}, {}, true, true, false, {100, 200}},
      {{MMove(120, 210)}, {}, true, false, false, {120, 210}},
      {{MUp(125, 210)}, {}, false, false, true, {125, 210}},
      {{}, {}, false, false, false, {125, 210}}}},
    {"MouseClickInOneFrameIsHeldForOne",
     {{{MDown(4, 4), MUp(4, 4)}, {}, true, true, false, {4, 4}},
      {{}, {}, false, false, true, {4, 4}},
      {{}, {}, false, false, false, {4, 4}}}},
    {"TouchesAndMouseAreIndependent",
     {{{Down(0, 1, 1), MDown(9, 9)}, {{0, P::Began, {1, 1}}}, true, true, false, {9, 9}},
      {{Up(0, 1, 1)}, {{0, P::Ended, {1, 1}}}, true, false, false, {9, 9}}}},
};

class InputSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(InputSequence, FrameByFrame) {
  Engine engine;
  engine.AddSystem(std::make_unique<InputSystem>());
  int frame = 0;
  for (const FrameCase& f : GetParam().frames) {
    ++frame;
    // The whole frame's events are queued before the step, because the step is what turns them
    // into the state read below.
    for (auto& e : f.events) InputState::Global().Queue(e);
    engine.Step(1 / 40.f);
    // Adds the frame number to failures in this pass of the loop; the line of the check alone
    // wouldn't say which row failed.
    SCOPED_TRACE("frame " + std::to_string(frame));
    // Fatal on a mismatch, since the loop below passes each expected index to GetTouch.
    ASSERT_EQ(Input::touchCount(), int(f.touches.size()));
    for (size_t i = 0; i < f.touches.size(); ++i) {
      const Touch& t = Input::GetTouch(int(i));
      EXPECT_EQ(t.fingerId, f.touches[i].finger) << "touch " << i;
      EXPECT_EQ(t.phase, f.touches[i].phase) << "touch " << i;
      EXPECT_EQ(t.position, f.touches[i].pos) << "touch " << i;
      EXPECT_EQ(t.deltaPosition, f.touches[i].delta) << "touch " << i;
    }
    // Checked for touch rows too, which proves that fingers don't move the pointer or press a
    // button.
    EXPECT_EQ(Input::GetMouseButton(0), f.held);
    EXPECT_EQ(Input::GetMouseButtonDown(0), f.down);
    EXPECT_EQ(Input::GetMouseButtonUp(0), f.up);
    EXPECT_EQ(Input::mousePosition(), f.mouse);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, InputSequence, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputInjection, InjectedEventsArriveAtTheNextInputStep) {
  Engine engine;
  engine.AddSystem(std::make_unique<InputSystem>());
  Input::InjectTouch(0, TouchPhase::Began, {30, 40});
  Input::InjectTouch(0, TouchPhase::Stationary, {99, 99});  // not an event
  // Injecting puts the event in a queue. What readers see doesn't change until the engine steps.
  EXPECT_EQ(Input::touchCount(), 0);
  engine.Step(1 / 40.f);
  ASSERT_EQ(Input::touchCount(), 1);
  // The touch is where it began, so the Stationary call at (99, 99) left no trace.
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{30, 40}));

  // InjectMouse presses only when the held state changes.
  Input::InjectMouse({5, 6}, true);
  Input::InjectMouse({7, 8}, true);
  engine.Step(1 / 40.f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // The second call made no new press but did move the pointer, from (5, 6) to (7, 8).
  EXPECT_EQ(Input::mousePosition(), (Vector2{7, 8}));
  Input::InjectMouse({7, 8}, false);
  engine.Step(1 / 40.f);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  // This call names its button, unlike InjectMouse, which works on the primary one. Button 0 must
  // stay up.
  Input::InjectMouseButton(1, true, {1, 1});
  engine.Step(1 / 40.f);
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(InputInjection, NothingQueuesWithoutAnInputSystem) {
  {
    Engine engine;
    // With no input system there is nobody to drain the queue, so the event is dropped at once
    // instead of turning up in a later engine.
    Input::InjectTouch(0, TouchPhase::Began, {1, 1});
    EXPECT_EQ(InputState::Global().queuedCount(), 0u);
  }
  // A new input system starts with nothing down, whatever the last one left.
  {
    Engine engine;
    engine.AddSystem(std::make_unique<InputSystem>());
    // The finger goes down and is never lifted before this engine ends. The state is global and
    // outlives the engine, so it has to be reset for the next one.
    Input::InjectTouch(0, TouchPhase::Began, {1, 1});
    engine.Step(1 / 40.f);
    ASSERT_EQ(Input::touchCount(), 1);
  }
  Engine engine;
  engine.AddSystem(std::make_unique<InputSystem>());
  // No events are queued for this step, so a touch seen here could only come from the previous
  // engine.
  engine.Step(1 / 40.f);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputInjection, MoreFingersThanTrackedAreDropped) {
  Engine engine;
  engine.AddSystem(std::make_unique<InputSystem>());
  // Three fingers over the limit, with ids counting up from 0, all landing in the same frame.
  for (int i = 0; i < InputState::kMaxTouches + 3; ++i) Input::InjectTouch(i, TouchPhase::Began, {float(i), 0});
  engine.Step(1 / 40.f);
  EXPECT_EQ(Input::touchCount(), InputState::kMaxTouches);
  // The last place holds the last finger that fitted: latecomers are turned away and don't push
  // out fingers already down.
  EXPECT_EQ(Input::GetTouch(InputState::kMaxTouches - 1).fingerId, InputState::kMaxTouches - 1);
}

// Every reader of one frame sees the same state, in Update as in LateUpdate.
class Reader : public Component {
 public:
  std::vector<std::string> seen;
  void Update() override { seen.push_back(Describe("U")); }
  void LateUpdate() override { seen.push_back(Describe("L")); }
  // Gives the caller's letter, the touch count and, if there is a touch, its phase as a number.
  // "U1:0" is an Update that saw one touch in phase Began. The phase is left out at zero touches,
  // as GetTouch(0) would have nothing to return.
  static std::string Describe(const char* when) {
    std::string s = when;
    s += std::to_string(Input::touchCount());
    if (Input::touchCount()) s += ":" + std::to_string(int(Input::GetTouch(0).phase));
    return s;
  }
};

TEST(InputInjection, SameStateForEveryReaderOfAFrame) {
  Engine engine;
  engine.AddSystem(std::make_unique<InputSystem>());
  // Two readers on separate objects, to show that reading doesn't use up the state for whoever
  // comes next.
  auto* a = GameObject::Create("a")->AddComponent<Reader>();
  auto* b = GameObject::Create("b")->AddComponent<Reader>();
  Input::InjectTouch(0, TouchPhase::Began, {1, 1});
  engine.Step(1 / 40.f);
  Input::InjectTouch(0, TouchPhase::Ended, {1, 1});
  engine.Step(1 / 40.f);
  // Began is 0 and Ended is 3. Each phase shows in Update and LateUpdate of its own frame and
  // doesn't carry into the other.
  const std::vector<std::string> want{"U1:0", "L1:0", "U1:3", "L1:3"};
  EXPECT_EQ(a->seen, want);
  EXPECT_EQ(b->seen, want);
}

// A stalled frame (a level loading) floods the queue: the oldest events go, the newest stay,
// and nothing is allocated doing it.
TEST(InputQueue, AFloodKeepsTheNewestWithoutAllocating) {
  Engine engine;
  engine.AddSystem(std::make_unique<InputSystem>());
  InputState& s = InputState::Global();
  // One event goes through before counting starts, so memory set up on first use isn't charged to
  // the flood.
  s.Queue({K::MouseMove, 0, {1, 1}});
  engine.Step(1 / 40.f);
  const size_t flood = InputState::kMaxQueued + 300;
  {
    // Counting is confined to this block, which holds just the calls to Queue and the check
    // itself.
    bench::AllocCounter allocs;
    for (size_t i = 0; i < flood; ++i) s.Queue({K::MouseMove, 0, {float(i), 0}});
    EXPECT_EQ(allocs.count(), 0u);
  }
  EXPECT_EQ(s.queuedCount(), InputState::kMaxQueued);
  engine.Step(1 / 40.f);
  // Positions count up with i, so the pointer ends at flood - 1, the last one queued. Had the
  // newest events been dropped instead, it would stop at kMaxQueued - 1.
  EXPECT_EQ(Input::mousePosition(), (Vector2{float(flood - 1), 0}));
  // A single step empties even a full queue.
  EXPECT_EQ(s.queuedCount(), 0u);
}

}  // namespace
