// Destruction with safe references, and routines on game time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "recorder.h"

using namespace sd;
using test::Calls;

namespace {

// Checks what references and routines see once an object, a component or time itself changes under
// them. Tests build objects through static calls after declaring an Engine, then move time by hand
// with Step. Waiter logs a label and frame number at four points, so the length of its log tells
// how far a routine got: one entry means it stopped at its first wait, four mean it finished. The
// parameterised suites run one test body over a table of frame rates or of ways to stop a routine.
TEST(Destroy, ReferencesReadNoneAfterImmediateDestroy) {
  Engine engine;
  auto* root = GameObject::Create("root");
  auto* child = GameObject::Create("child", root);
  auto* comp = child->AddComponent<test::Recorder>();
  Ref<GameObject> rRoot = root, rChild = child;
  Ref<test::Recorder> rComp = comp;
  DestroyImmediate(root);
  EXPECT_FALSE(rRoot);
  EXPECT_FALSE(rChild);
  EXPECT_FALSE(rComp);
  EXPECT_EQ(rComp.get(), nullptr);
}

// Destroy only queues the object. The reference still reads true right after the call and turns
// false once the Step that ends the frame has run.
TEST(Destroy, DeferredDestroyKeepsObjectUntilFrameEnd) {
  Engine engine;
  Ref<GameObject> obj = GameObject::Create("x");
  Destroy(obj.get());
  EXPECT_TRUE(obj);
  engine.Step(0.025f);
  EXPECT_FALSE(obj);
}

TEST(Destroy, StaleReferenceIntoAReusedSlotReachesNothing) {
  Engine engine;
  Ref<GameObject> old = GameObject::Create("old");
  // Destroying at once frees the slot before the next Create, which is what lets "fresh" land in
  // it.
  DestroyImmediate(old.get());
  Ref<GameObject> fresh = GameObject::Create("fresh");
  // Same slot, so only the generation tells the two apart.
  ASSERT_EQ(fresh.id().index, old.id().index);
  EXPECT_FALSE(old);
  EXPECT_EQ(old.get(), nullptr);
  // Comparing two references must take in the generation too, because their indexes are equal
  // here.
  EXPECT_FALSE(old == fresh);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->name(), "fresh");
}

TEST(Destroy, DestroyingAComponentKeepsTheObject) {
  Engine engine;
  // The call log is shared between tests, so entries left by an earlier one would upset the counts
  // below.
  Calls().clear();
  Ref<GameObject> go = GameObject::Create("x");
  auto* r = test::AddRecorder(*go, "gone");
  test::AddRecorder(*go, "kept");
  Ref<test::Recorder> ref = r;
  // The component leaves its object at once, so the later GetComponent skips it and finds "kept".
  // Its OnDestroy is logged without waiting for a frame, and the Step that follows gives it no
  // Update.
  DestroyImmediate(r);
  EXPECT_FALSE(ref);
  engine.Step(0.025f);
  ASSERT_TRUE(go);
  EXPECT_TRUE(go->activeInHierarchy());
  ASSERT_NE(go->GetComponent<test::Recorder>(), nullptr);
  EXPECT_EQ(go->GetComponent<test::Recorder>()->tag, "kept");
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "kept.Update"), 1);
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "gone.OnDestroy"), 1);
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "gone.Update"), 0);
}

TEST(Destroy, FindSeesOnlyActiveObjects) {
  Engine engine;
  auto* a = GameObject::Create("A");
  auto* b = GameObject::Create("B", a);
  EXPECT_EQ(GameObject::Find("B"), b);
  EXPECT_EQ(GameObject::Find("A/B"), b);
  // B's own active flag is untouched. It drops out of Find because its parent is inactive.
  a->SetActive(false);
  EXPECT_EQ(GameObject::Find("B"), nullptr);
}

class Waiter : public Component {
 public:
  std::vector<std::pair<std::string, uint64_t>> events;  // (what, frame)
  // Game seconds for the first wait. A test must set it before StartCoroutine, which runs the body
  // up to that wait.
  float wait = 1.0f;
  // Calling Run only creates the routine; StartCoroutine executes the first part, so "begin"
  // carries the frame count of the moment of starting. "next" comes one frame after "waited", and
  // "end" falls in the same frame as "next".
  Routine Run() {
    events.emplace_back("begin", Time::frameCount());
    co_await WaitForSeconds{wait};
    events.emplace_back("waited", Time::frameCount());
    co_await NextFrame{};
    events.emplace_back("next", Time::frameCount());
    co_await WaitForEndOfFrame{};
    events.emplace_back("end", Time::frameCount());
  }
};

struct RateCase {
  float dt;
  // Frames expected between "begin" and "waited": 1 / dt, so 20 for a dt of 0.05.
  uint64_t framesForOneSecond;
};
// The test library finds this by name and uses it to show the parameter in messages.
void PrintTo(const RateCase& c, std::ostream* os) { *os << 1 / c.dt << " fps"; }

class RoutineRates : public ::testing::TestWithParam<RateCase> {};

TEST_P(RoutineRates, WaitForSecondsResumesOnTheFrameTheTimeIsReached) {
  Engine engine;
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  // Starting after one frame makes "begin" record frame 1 rather than 0. At 20 fps the log then
  // reads 1, 21, 22, 22.
  engine.Step(GetParam().dt);  // frame 1
  w->StartCoroutine(w->Run());
  // The slowest case to finish needs 61 frames (60 to wait, one for NextFrame), so 200 leaves
  // ample room.
  for (int i = 0; i < 200; ++i) engine.Step(GetParam().dt);
  // Must be an ASSERT: a shorter log would make the indexing below run past its end.
  ASSERT_EQ(w->events.size(), 4u);
  // The count is exact, so rounding in the summed float steps must not push the wake-up a frame
  // late, as 60 steps of 1/60 easily could.
  EXPECT_EQ(w->events[1].second - w->events[0].second, GetParam().framesForOneSecond);
  EXPECT_EQ(w->events[2].second, w->events[1].second + 1);
  EXPECT_EQ(w->events[3].second, w->events[2].second);
}

INSTANTIATE_TEST_SUITE_P(Fps, RoutineRates,
                         ::testing::Values(RateCase{1 / 20.f, 20}, RateCase{1 / 40.f, 40}, RateCase{1 / 60.f, 60}));

TEST(Routines, FrozenTimeScaleFreezesWaits) {
  Engine engine;
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  w->wait = 0.1f;
  w->StartCoroutine(w->Run());
  Time::SetTimeScale(0);
  // These steps add up to 1.25 unscaled seconds, over twelve times the wait, so a wait counted in
  // real time would have ended.
  for (int i = 0; i < 50; ++i) engine.Step(0.025f);
  EXPECT_EQ(w->events.size(), 1u);
  Time::SetTimeScale(1);
  // Four steps of 0.025 make up the 0.1 second wait, and the fifth serves NextFrame and the end of
  // that frame. Time from the frozen steps is not needed and would not show here.
  for (int i = 0; i < 5; ++i) engine.Step(0.025f);
  EXPECT_EQ(w->events.size(), 4u);
}

TEST(Routines, BrokenTimeValuesNeitherFreezeNorPoisonGameTime) {
  Engine engine;
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  // Comparisons with NaN are false, so a plain "time reached" test against this wait would hold
  // the routine forever.
  w->wait = std::nanf("");
  w->StartCoroutine(w->Run());
  Time::SetTimeScale(std::nanf(""));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // The scale returns to 1 before the bad steps, so that a zero scale cannot be what keeps game
  // time at 0.
  Time::SetTimeScale(1);
  engine.Step(std::nanf(""));
  engine.Step(-1.0f);
  EXPECT_EQ(Time::timeAsDouble(), 0.0);
  for (int i = 0; i < 5; ++i) engine.Step(0.025f);
  EXPECT_TRUE(std::isfinite(Time::timeAsDouble()));
  EXPECT_EQ(w->events.size(), 4u);  // the NaN wait ended like a zero wait
}

// What ends a running routine: its object leaving the hierarchy, even while the component
// itself is disabled; disabling the component alone does not.
struct StopCase {
  const char* name;
  // "change" is applied while the routine sits in its first wait. "undo" then restores the state,
  // to show that an ended routine does not come back with it.
  std::function<void(GameObject&parent, Waiter&w)> change, undo;
  // Picks both expectations: 0 routines and 1 log entry if true, 1 routine and 4 entries if false.
  bool stops;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class RoutineStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(RoutineStops, OnlyLeavingTheHierarchyEndsARoutineForGood) {
  Engine engine;
  auto* parent = GameObject::Create("p");
  auto* w = GameObject::Create("w", parent)->AddComponent<Waiter>();
  w->StartCoroutine(w->Run());
  EXPECT_EQ(engine.world().routineCount(), 1u);
  GetParam().change(*parent, *w);
  // Read before any Step, so the routine has to end inside the change itself and not at the next
  // frame.
  EXPECT_EQ(engine.world().routineCount(), GetParam().stops ? 0u : 1u);
  GetParam().undo(*parent, *w);
  // The default wait of 1 second takes 40 of these steps, so a surviving routine has time to
  // finish.
  for (int i = 0; i < 100; ++i) engine.Step(0.025f);
  EXPECT_EQ(w->events.size(), GetParam().stops ? 1u : 4u);
}

const StopCase kStops[] = {
    {"object_deactivated", [](GameObject&, Waiter& w) { w.gameObject().SetActive(false); },
     [](GameObject&, Waiter& w) { w.gameObject().SetActive(true); }, true},
    {"parent_deactivated", [](GameObject& p, Waiter&) { p.SetActive(false); },
     [](GameObject& p, Waiter&) { p.SetActive(true); }, true},
    {"disabled_component_deactivated",
     [](GameObject&, Waiter& w) {
       // Disabling comes first, so the object goes inactive with this component already off. The
       // routine must still end, which rules out tying its end to the component being disabled.
       w.SetEnabled(false);
       w.gameObject().SetActive(false);
     },
     [](GameObject&, Waiter& w) {
       w.gameObject().SetActive(true);
       w.SetEnabled(true);
     },
     true},
    {"component_disabled", [](GameObject&, Waiter& w) { w.SetEnabled(false); },
     [](GameObject&, Waiter& w) { w.SetEnabled(true); }, false},
};

// The names become part of the test names, so they must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, RoutineStops, ::testing::ValuesIn(kStops),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Routines, StartOnInactiveObjectDoesNothing) {
  Engine engine;
  auto* go = GameObject::Create("w");
  go->SetActive(false);
  auto* w = go->AddComponent<Waiter>();
  // The returned handle tests false, and the empty log shows that not even the part before the
  // first wait was executed.
  EXPECT_FALSE(w->StartCoroutine(w->Run()));
  EXPECT_TRUE(w->events.empty());
}

class SelfKiller : public Component {
 public:
  bool after = false;
  Routine Run() {
    // Puts the destruction inside a frame, when the engine is resuming routines, and not inside
    // StartCoroutine.
    co_await NextFrame{};
    // The component goes with its object, so the body touches no member between here and the next
    // suspension.
    DestroyImmediate(&gameObject());  // stops this very routine while it runs
    co_await NextFrame{};
    after = true;
  }
};

TEST(Routines, RoutineThatDestroysItsOwnObjectEndsSafely) {
  Engine engine;
  auto* go = GameObject::Create("k");
  auto* k = go->AddComponent<SelfKiller>();
  k->StartCoroutine(k->Run());
  // The raw pointers go stale during the loop, so the outcome is read through this reference.
  Ref<GameObject> ref = go;
  for (int i = 0; i < 5; ++i) engine.Step(0.025f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(engine.world().routineCount(), 0u);
}

TEST(Routines, StaleHandleStopIsANoOp) {
  Engine engine;
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  // A zero wait lets the routine finish within the five steps and give its slot back.
  w->wait = 0;
  RoutineHandle h = w->StartCoroutine(w->Run());
  for (int i = 0; i < 5; ++i) engine.Step(0.025f);
  EXPECT_EQ(engine.world().routineCount(), 0u);
  RoutineHandle h2 = w->StartCoroutine(w->Run());
  ASSERT_EQ(h2.index, h.index);  // the slot is reused: only the generation keeps h out
  w->StopCoroutine(h);
  // No Step has run since the second start, so the new routine is still waiting and a count of 0
  // could only mean that the old handle had stopped it.
  EXPECT_EQ(engine.world().routineCount(), 1u);
  w->StopCoroutine(h2);
  EXPECT_EQ(engine.world().routineCount(), 0u);
}

}  // namespace
