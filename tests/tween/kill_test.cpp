// Killing, callbacks that change other tweens, lost targets and stale handles.
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/system_registry.h"
#include "platform/core/world.h"
#include "tween_fixture.h"

using namespace sd;

namespace {

using TweenTest = test::TweenFixture;

// These tests end tweens early, through Kill, a destroyed target or a destroyed linked owner, and
// check that no completion callback follows and that old handles turn inactive. Most use the
// shared fixture, which supplies the engine, the tween system and a target object, and advance
// time in steps of 1/40 s. Callbacks capture test locals by reference, so those locals must
// outlive the steps that may run them. The TweenWithoutSystem tests make their own engine, and the
// last test checks how bad arguments are reported.
struct KillCase {
  const char* name;
  float delay;
  float killAfter;  // seconds of play before the kill
  bool wasStarted;  // whether the start callback had run by then
};
// GoogleTest finds this overload by argument type and prints the row's name on failure instead of
// its raw bytes.
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

// The delayed row is killed at 0.25 s of a 0.5 s wait, so its start callback has not run. In the
// last row 0.975 s is 39 steps of 1/40 s, one step short of the end of the 1 s move.
const KillCase kKills[] = {
    {"before_the_first_update", 0, 0, false},
    {"during_the_delay", 0.5f, 0.25f, false},
    {"mid_way", 0, 0.5f, true},
    {"on_its_last_frame", 0, 0.975f, true},
};

class Kill : public test::TweenFixture, public ::testing::WithParamInterface<KillCase> {};

TEST_P(Kill, StopsWhereItStandsAndNeverCompletes) {
  const KillCase& c = GetParam();
  int starts = 0, completes = 0;
  Tween t =
      Tweens::MoveXTo(obj, 10, 1).SetEase(Ease::Linear).SetDelay(c.delay).OnStart([&] { ++starts; }).OnComplete([&] {
        ++completes;
      });
  Run(c.killAfter, 1 / 40.f);
  const float x = obj->transform().position().x;
  t.Kill();
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  // Three seconds outlast even the longest row, 0.5 s of delay plus 1 s of movement, so a tween
  // that survived the kill would show up in the position and in the completion count.
  Run(3, 1 / 40.f);
  EXPECT_EQ(obj->transform().position().x, x);
  EXPECT_EQ(starts, c.wasStarted ? 1 : 0);
  EXPECT_EQ(completes, 0);
  t.Kill();  // again: nothing happens
}

// The row name becomes part of the test name, so it must be unique and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, Kill, ::testing::ValuesIn(kKills), [](const auto& info) { return info.param.name; });

TEST_F(TweenTest, CallbackKillsAnotherRunningTweenBeforeOrAfterItInTheList) {
  // The order of creation decides whether the victim comes before or after the killer when the
  // system walks its tweens, and a kill from a callback must work both ways round.
  for (bool victimFirst : {true, false}) {
    SCOPED_TRACE(victimFirst ? "victim made first" : "victim made second");
    GameObject* other = GameObject::Create("other");
    int victimCompleted = 0;
    // Both handles exist before the callbacks that capture them. The killer reads victim when it
    // fires, so a victim made second is already filled in by then.
    Tween victim, killer;
    auto makeVictim = [&] {
      victim = Tweens::MoveXTo(other, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++victimCompleted; });
    };
    if (victimFirst) makeVictim();
    killer = Tweens::Delay(obj, 0.5f, [&] { victim.Kill(); });
    if (!victimFirst) makeVictim();
    // Running for 2 s gives an escaped victim time to complete and reach 10. The position
    // tolerance of 0.26 below is just over one frame of travel, 10 / 40 = 0.25.
    Run(2, 1 / 40.f);
    EXPECT_EQ(victimCompleted, 0);
    EXPECT_FALSE(victim.IsActive());
    // Stopped at the kill: half-way, give or take the frame it had already been moved in.
    EXPECT_NEAR(other->transform().position().x, 5, 0.26f);
    DestroyImmediate(other);
  }
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTween) {
  int completes = 0;
  // The handle is declared first so that the callback can refer to it. It is assigned before the
  // first step, and the callback runs during that step.
  Tween t;
  t = Tweens::MoveXTo(obj, 10, 1).OnStart([&] { t.Kill(); }).OnComplete([&] { ++completes; });
  Run(2, 1 / 40.f);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(obj->transform().position().x, 0);  // killed before its first value was set

  Tween self;
  self = Tweens::Delay(obj, 0.1f, [&] {
    self.Kill();  // finished already: a no-op
    ++completes;
  });
  Run(1, 1 / 40.f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, CallbacksMayStartManyTweensWhileTheListIsWalked) {
  // Enough new tweens to move the record storage while a callback of it is running.
  int ran = 0;
  Tweens::Delay(obj, 0, [&] {
    // The inner callbacks refer to the test's own ran, not to anything inside the outer callback,
    // so they stay valid after the outer one has finished and its record is gone.
    for (int i = 0; i < 2000; ++i) Tweens::Delay(obj, 0, [&] { ++ran; });
  });
  engine.Step(1 / 40.f);
  EXPECT_EQ(ran, 0);  // made during the step: they play from the next one
  engine.Step(1 / 40.f);
  EXPECT_EQ(ran, 2000);
  // Finished tweens must give their records back, including the outer one that was running while
  // the storage grew.
  EXPECT_EQ(system->liveCount(), 0u);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenQuietly) {
  // Destroy may take effect later than DestroyImmediate, so the handles are checked only after
  // more steps have run. Both tweens would have ended within the 2 s that follow, at 0.5 s and at
  // 1 s.
  for (bool immediate : {true, false}) {
    GameObject* target = GameObject::Create("target");
    int completes = 0;
    Tween t = Tweens::MoveXTo(target, 10, 1).OnComplete([&] { ++completes; });
    Tween step = Tweens::Delay(target, 0.5f, [&] { ++completes; });
    Run(0.25f, 1 / 40.f);
    if (immediate)
      DestroyImmediate(target);
    else
      Destroy(target);
    Run(2, 1 / 40.f);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(step.IsActive());
  }
  EXPECT_EQ(system->liveCount(), 0u);
}

// Owns a tween of another object, whose callback uses this component.
class Watcher : public Component {
 public:
  int* hits = nullptr;
  Tween tween;
  void Watch(GameObject* other) {
    // The callback holds a bare pointer to this component. The link is what keeps it from running
    // after the component is destroyed, since the tween's target is another object that lives on.
    tween = Tweens::MoveXTo(other, 10, 1).SetLink(this).OnComplete([this] { ++*hits; });
  }
};

TEST_F(TweenTest, LinkedOwnerDestroyedEndsTheTweenQuietly) {
  int hits = 0;
  GameObject* owner = GameObject::Create("owner");
  auto* w = owner->AddComponent<Watcher>();
  w->hits = &hits;
  w->Watch(obj);
  // The handle is copied out because w dangles once its owner is destroyed.
  Tween t = w->tween;
  Run(0.5f, 1 / 40.f);
  DestroyImmediate(owner);
  EXPECT_FALSE(t.IsActive());  // at once, not only after the next step
  Run(2, 1 / 40.f);
  EXPECT_EQ(hits, 0);
  EXPECT_LT(obj->transform().position().x, 10);
}

TEST_F(TweenTest, StaleHandlesAreNoOpsEvenWhenTheirSlotIsReused) {
  Tween first = Tweens::Delay(obj, 0, [] {});
  Run(0.1f, 1 / 40.f);
  EXPECT_FALSE(first.IsActive());
  int completes = 0;
  // This tween is made after the first has ended, so it may take over the freed slot that the old
  // handle still points at.
  Tween second = Tweens::MoveXTo(obj, 10, 1).OnComplete([&] { ++completes; });
  first.Kill();
  // Had these calls reached the second tween, the 5 s delay would keep it from completing within
  // the 1.5 s run, and the replaced callback would fail the test.
  first.SetDelay(5).OnComplete([] { FAIL() << "a stale handle reached a live tween"; });
  EXPECT_TRUE(second.IsActive());
  Run(1.5f, 1 / 40.f);
  EXPECT_EQ(completes, 1);

  Tween none;  // empty handles too
  none.Kill();
  EXPECT_FALSE(none.SetEase(Ease::Linear).IsActive());
  EXPECT_TRUE(none.empty());
}

TEST(TweenWithoutSystem, MakesNothingAndNeverCrashes) {
  {
    Tween t = Tweens::MoveTo(nullptr, {}, 1);  // no engine at all
    EXPECT_TRUE(t.empty());
  }
  Engine engine;  // an engine without the tween system
  GameObject* obj = GameObject::Create("obj");
  LogCapture log;
  int runs = 0;
  Tween t = Tweens::Delay(obj, 0, [&] { ++runs; });
  // Calls on empty handles can still be chained, so game code needs no check after each step of a
  // build.
  Sequence s = Tweens::NewSequence(obj).Append(t).AppendInterval(1);
  EXPECT_TRUE(t.empty());
  EXPECT_TRUE(s.empty());
  t.Kill();
  s.Kill();
  engine.Step(1 / 40.f);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(t.IsActive());
  // A missing tween system is a quiet case and logs nothing, unlike the bad arguments tested
  // further down.
  EXPECT_TRUE(log.errors().empty());
}

TEST(TweenWithoutSystem, TheApplicationsSystemsIncludeTheTweenSystem) {
  Engine engine;
  SystemRegistry::CreateAll(engine);
  ASSERT_NE(engine.Find<TweenSystem>(), nullptr);
  int runs = 0;
  Tween t = Tweens::Delay(GameObject::Create("obj"), 0, [&] { ++runs; });
  EXPECT_FALSE(t.empty());
  engine.Step(1 / 40.f);
  EXPECT_EQ(runs, 1);
}

TEST_F(TweenTest, BadCallsGiveOneErrorEach) {
  struct Case {
    const char* name;
    // The call is stored rather than made at once, so that it runs after the LogCapture for its
    // row is in place.
    std::function<Tween()> make;
    const char* error;
    // This tells a refused call, which returns an empty handle, from a repaired one, which returns
    // a working tween.
    bool made;
  };
  const std::vector<Vector3> none;
  const Case cases[] = {
      {"no target",
       [] {
         return Tweens::MoveTo(nullptr, {1, 1, 1}, 1);
       },
       "no target object", false},
      {"no element", [] { return Tweens::FadeTo(nullptr, nullptr, nullptr, 0, 1); }, "no element", false},
      {"negative duration", [&] { return Tweens::MoveXTo(obj, 3, -1); }, "duration of -1", true},
      {"NaN delay", [&] { return Tweens::MoveXTo(obj, 3, 1).SetDelay(std::nanf("")); }, "delay of nan", true},
      {"no path points", [&] { return Tweens::PathTo(obj, none, 1); }, "no points", true},
      {"path resolution 0",
       [&] {
         return Tweens::PathTo(obj, std::vector<Vector3>{{1, 0, 0}}, 1, 0);
       },
       "resolution 0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    Tween t = c.make();
    // Exactly one error is expected, and the ASSERT keeps the next line from indexing an empty
    // list.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find(c.error), std::string::npos) << log.errors()[0];
    EXPECT_EQ(t.empty(), !c.made);
    Run(1.5f, 1 / 40.f);
    EXPECT_FALSE(t.IsActive());  // a repaired tween still runs to its end
  }
  EXPECT_EQ(obj->transform().position().x, 1);  // the last path: one point at x = 1
}

}  // namespace
