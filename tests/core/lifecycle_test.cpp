// Life-cycle order of components under activation, enabling and destruction.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "recorder.h"

using namespace sd;
using test::Calls;
using test::Recorder;

namespace {

// Runs small scripts against a parent and child and compares the complete log of life-cycle
// callbacks with an expected list. A script is a list of Step closures that share one Scene; Build
// has to come first, because it fills the pointers the other steps use. The recorders append
// "tag.Callback" to the shared Calls log, and Mark adds separators to it, so the position of a
// call relative to a step can be checked. The tests after the table use Meddler to change the
// world from inside a callback, where order matters most.
struct Scene {
  Engine engine;
  // Null until Build has run, and left dangling once the parent is destroyed, so no step that uses
  // these pointers may follow the destruction.
  GameObject* parent = nullptr;
  GameObject* child = nullptr;
  Recorder* p = nullptr;
  Recorder* c = nullptr;
};

using Step = std::function<void(Scene&)>;

struct LifeCase {
  const char* name;
  std::vector<Step> steps;
  // The whole log, marks included. An extra, missing or swapped call fails the case.
  std::vector<std::string> expected;
};
void PrintTo(const LifeCase& c, std::ostream* os) { *os << c.name; }

// Activity is set before the recorders are added, because adding one to a live object runs Awake
// and OnEnable at once. With an inactive parent, Build therefore logs nothing.
Step Build(bool parentActive, bool childActive) {
  // Captures by value, since the closure sits in a static table long after the arguments are gone.
  return [=](Scene& s) {
    s.parent = GameObject::Create("parent");
    s.parent->SetActive(parentActive);
    s.child = GameObject::Create("child", s.parent);
    s.child->SetActive(childActive);
    s.p = test::AddRecorder(*s.parent, "p");
    s.c = test::AddRecorder(*s.child, "c");
  };
}
Step Frame() {
  return [](Scene& s) { s.engine.Step(0.025f); };
}
Step SetParentActive(bool on) {
  return [=](Scene& s) { s.parent->SetActive(on); };
}
// Changes the child's own flag. It is live only while its parent is active as well.
Step SetChildActive(bool on) {
  return [=](Scene& s) { s.child->SetActive(on); };
}
// On an inactive object this logs nothing by itself, but decides whether OnEnable follows Awake at
// activation.
Step EnableChildComp(bool on) {
  return [=](Scene& s) { s.c->SetEnabled(on); };
}
Step DestroyParentNow() {
  return [](Scene& s) { DestroyImmediate(s.parent); };
}
// Only queues the parent, so the frame that follows still updates both objects before they are
// torn down.
Step DestroyParentLater() {
  return [](Scene& s) { Destroy(s.parent); };
}
// Stores the pointer, not the text, so it needs a string that outlives the table, such as a
// literal.
Step Mark(const char* m) {
  return [=](Scene&) { Calls().push_back(m); };
}

class LifeCycle : public ::testing::TestWithParam<LifeCase> {};

TEST_P(LifeCycle, CallsInOrder) {
  Calls().clear();
  Scene s;
  for (auto& step : GetParam().steps) step(s);
  // Compared while the scene is still alive, so nothing logged as the engine goes down can reach
  // the list.
  EXPECT_EQ(Calls(), GetParam().expected);
}

// Activation finishes one object before the next: p.Awake, p.OnEnable, then c.Awake, c.OnEnable. A
// frame goes by phase instead: pending Starts, then Updates, then LateUpdates, parent before child
// in each. Destruction also goes by phase, with both OnDisable calls before the first OnDestroy.
// Awake and Start happen once, while OnEnable and OnDisable repeat. An object that was never
// awoken gets no OnDestroy; one that was awoken and then deactivated gets OnDestroy without a
// second OnDisable.
const LifeCase kCases[] = {
    {"active_create_then_frame",
     {Build(true, true), Mark("|"), Frame()},
     {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "|", "p.Start", "c.Start", "p.Update", "c.Update",
      "p.LateUpdate", "c.LateUpdate"}},
    {"inactive_parent_waits_for_activation",
     {Build(false, true), Frame(), Mark("|"), SetParentActive(true), Frame()},
     {"|", "p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.Start", "c.Start", "p.Update", "c.Update",
      "p.LateUpdate", "c.LateUpdate"}},
    {"deactivate_then_reactivate_awakes_once",
     {Build(true, true), Mark("|"), SetParentActive(false), SetParentActive(true), Frame()},
     {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "|", "p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable",
      "p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}},
    {"inactive_child_under_active_parent",
     {Build(true, false), Frame(), Mark("|"), SetChildActive(true)},
     {"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate", "|", "c.Awake", "c.OnEnable"}},
    {"disabled_component_awakes_but_does_not_enable",
     {Build(false, true), EnableChildComp(false), SetParentActive(true), Frame(), Mark("|"), EnableChildComp(true),
      Frame()},
     {"p.Awake", "p.OnEnable", "c.Awake", "p.Start", "p.Update", "p.LateUpdate", "|", "c.OnEnable", "c.Start",
      "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}},
    {"destroy_now_runs_disable_then_destroy",
     {Build(true, true), Mark("|"), DestroyParentNow()},
     {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "|", "p.OnDisable", "c.OnDisable", "p.OnDestroy",
      "c.OnDestroy"}},
    {"destroy_never_awoken_calls_nothing", {Build(false, true), Mark("|"), DestroyParentNow()}, {"|"}},
    {"deferred_destroy_waits_for_end_of_frame",
     {Build(true, true), Frame(), Mark("|"), DestroyParentLater(), Mark("queued"), Frame()},
     {"p.Awake",      "p.OnEnable",   "c.Awake",      "c.OnEnable",  "p.Start",     "c.Start",    "p.Update",
      "c.Update",     "p.LateUpdate", "c.LateUpdate", "|",           "queued",      "p.Update",   "c.Update",
      "p.LateUpdate", "c.LateUpdate", "p.OnDisable",  "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}},
    // Start is owed only to what is still live when its first frame comes.
    {"disabled_before_first_frame_starts_when_enabled",
     {Build(true, true), Mark("|"), EnableChildComp(false), Frame(), Mark("|"), EnableChildComp(true), Frame()},
     {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "|", "c.OnDisable", "p.Start", "p.Update", "p.LateUpdate", "|",
      "c.OnEnable", "c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}},
    {"deactivated_before_first_frame_starts_when_active",
     {Build(true, true), Mark("|"), SetChildActive(false), Frame(), Mark("|"), SetChildActive(true), Frame()},
     {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "|", "c.OnDisable", "p.Start", "p.Update", "p.LateUpdate", "|",
      "c.OnEnable", "c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}},
    {"destroy_inactive_but_awoken",
     {Build(true, true), SetParentActive(false), Mark("|"), DestroyParentNow()},
     {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.OnDisable", "c.OnDisable", "|", "p.OnDestroy",
      "c.OnDestroy"}},
};

INSTANTIATE_TEST_SUITE_P(Table, LifeCycle, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A component that acts on the world from inside its callbacks.
class Meddler : public Component {
 public:
  // Either may stay empty, hence the checks before the calls: calling an empty std::function
  // throws.
  std::function<void(Meddler&)> onAwake, onUpdate;
  void Awake() override {
    if (onAwake) onAwake(*this);
  }
  void Update() override {
    if (onUpdate) onUpdate(*this);
  }
};

TEST(LifeCycleCallbacks, AwakeThatDeactivatesItsObjectStopsLaterEnables) {
  Engine engine;
  Calls().clear();
  auto* go = GameObject::Create("x");
  // Keeps Awake from running inside AddComponent, which would be before onAwake is assigned.
  go->SetActive(false);
  auto* m = go->AddComponent<Meddler>();
  m->onAwake = [](Meddler& self) { self.gameObject().SetActive(false); };
  // Added after the Meddler, so its turn comes when the object has already been switched off
  // again.
  auto* r = go->AddComponent<Recorder>();
  go->SetActive(true);
  EXPECT_FALSE(go->activeInHierarchy());
  EXPECT_FALSE(r->isActiveAndEnabled());
  // The recorder gets neither Awake nor OnEnable: activation stops as soon as the object is
  // inactive, not just before the enabling step.
  EXPECT_TRUE(Calls().empty());
}

TEST(LifeCycleCallbacks, UpdateThatDestroysAnotherObjectNowIsSafe) {
  Engine engine;
  Calls().clear();
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  test::AddRecorder(*b, "b");
  auto* m = a->AddComponent<Meddler>();
  Ref<GameObject> target = b;
  m->onUpdate = [target](Meddler&) {
    // The hook runs again in the second frame, when the object is gone. The reference notices
    // this, where a raw pointer would be destroyed twice.
    if (target) DestroyImmediate(target.get());
  };
  engine.Step(0.025f);  // a's Update destroys b before or after b's Update; either way, no crash
  engine.Step(0.025f);
  EXPECT_FALSE(target);
  // Two frames ran with the hook in place, yet the destruction is logged a single time.
  EXPECT_EQ(1, std::count(Calls().begin(), Calls().end(), "b.OnDestroy"));
}

TEST(LifeCycleCallbacks, ObjectCreatedDuringUpdateStartsNextFrame) {
  Engine engine;
  Calls().clear();
  auto* a = GameObject::Create("a");
  auto* m = a->AddComponent<Meddler>();
  bool made = false;
  m->onUpdate = [&made](Meddler&) {
    // Update comes every frame, so without this flag the second Step would create another object
    // and add its calls to the log.
    if (made) return;
    made = true;
    // Awake and OnEnable run here, inside the current Update. Start and the frame callbacks are
    // left for the next Step.
    test::AddRecorder(*GameObject::Create("new"), "n");
  };
  engine.Step(0.025f);
  // Not started yet, so no LateUpdate in the frame it was made in.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"n.Awake", "n.OnEnable"}));
  engine.Step(0.025f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"n.Awake", "n.OnEnable", "n.Start", "n.Update", "n.LateUpdate"}));
}

}  // namespace
