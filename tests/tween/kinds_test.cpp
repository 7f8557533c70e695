// What each kind of tween moves, mid-way and at its end, and how loops replay it.
#include <functional>
#include <string>

#include "tween_fixture.h"

using namespace sd;

namespace {

using TweenTest = test::TweenFixture;

// Two tables drive most of this file: one row per kind of tween with its expected values at half
// time and at the end, and one row per loop setting with the expected position at a given moment.
// A row carries a function that makes the tween and a probe that reads the result back as a
// Vector3, so one test body serves transforms and labels alike. The remaining tests cover what a
// table row cannot show: other code moving the same object, late reading of start values, the
// direction of turns, and a looping flash.
struct KindCase {
  const char* name;
  std::function<Tween(GameObject*, test::FakeLabel*)> make;
  std::function<Vector3(GameObject&, test::FakeLabel&)> probe;
  Vector3 mid, end;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

// The probes share one signature so that a row can name any of them. World and Local differ under
// the turned parent, which exposes a tween that writes in the wrong space.
Vector3 World(GameObject& o, test::FakeLabel&) { return o.transform().position(); }
Vector3 Local(GameObject& o, test::FakeLabel&) { return o.transform().localPosition(); }
Vector3 Scale(GameObject& o, test::FakeLabel&) { return o.transform().localScale(); }
Vector3 Euler(GameObject& o, test::FakeLabel&) { return o.transform().eulerAngles(); }
Vector3 LocalEuler(GameObject& o, test::FakeLabel&) { return o.transform().localEulerAngles(); }
// The single value goes into x and the other axes stay 0, so the three-axis comparison works
// unchanged. The FadeTo row expects 0.6 half-way to 0.2, which holds for a label that starts at 1.
Vector3 Alpha(GameObject&, test::FakeLabel& l) { return {l.value, 0, 0}; }

// The object starts at local zero under a parent at (10, 0, 0) turned 90 degrees about y,
// so world and local values differ; every tween is 1 s, linear.
const KindCase kKinds[] = {
    {"MoveTo",
     [](GameObject* o, auto*) {
       return Tweens::MoveTo(o, {10, 2, 4}, 1);
     },
     World,
     {10, 1, 2},
     {10, 2, 4}},
    {"MoveXTo", [](GameObject* o, auto*) { return Tweens::MoveXTo(o, 14, 1); }, World, {12, 0, 0}, {14, 0, 0}},
    {"MoveYTo", [](GameObject* o, auto*) { return Tweens::MoveYTo(o, 6, 1); }, World, {10, 3, 0}, {10, 6, 0}},
    {"MoveZTo", [](GameObject* o, auto*) { return Tweens::MoveZTo(o, -4, 1); }, World, {10, 0, -2}, {10, 0, -4}},
    {"LocalMoveTo",
     [](GameObject* o, auto*) {
       return Tweens::LocalMoveTo(o, {2, 4, 6}, 1);
     },
     Local,
     {1, 2, 3},
     {2, 4, 6}},
    {"LocalMoveXTo", [](GameObject* o, auto*) { return Tweens::LocalMoveXTo(o, 2, 1); }, Local, {1, 0, 0}, {2, 0, 0}},
    {"LocalMoveYTo", [](GameObject* o, auto*) { return Tweens::LocalMoveYTo(o, 2, 1); }, Local, {0, 1, 0}, {0, 2, 0}},
    {"LocalMoveZTo", [](GameObject* o, auto*) { return Tweens::LocalMoveZTo(o, 2, 1); }, Local, {0, 0, 1}, {0, 0, 2}},
    {"RotateTo",
     [](GameObject* o, auto*) {
       // The parent's turn gives the object a world yaw of 90 at the start, so half-way to 150 is
       // 120. The local row below starts from 0 and passes 20 on its way to 40.
       return Tweens::RotateTo(o, {0, 150, 0}, 1);
     },
     Euler,
     {0, 120, 0},
     {0, 150, 0}},
    {"LocalRotateTo",
     [](GameObject* o, auto*) {
       return Tweens::LocalRotateTo(o, {40, 0, 0}, 1);
     },
     LocalEuler,
     {20, 0, 0},
     {40, 0, 0}},
    {"ScaleTo uniform", [](GameObject* o, auto*) { return Tweens::ScaleTo(o, 3.0f, 1); }, Scale, {2, 2, 2}, {3, 3, 3}},
    {"ScaleTo vector",
     [](GameObject* o, auto*) {
       // One axis grows, one stays and one shrinks to nothing: from (1, 1, 1) the half-way scale
       // is (2, 1, 0.5).
       return Tweens::ScaleTo(o, Vector3{3, 1, 0}, 1);
     },
     Scale,
     {2, 1, 0.5f},
     {3, 1, 0}},
    {"ScaleXTo", [](GameObject* o, auto*) { return Tweens::ScaleXTo(o, 0, 1); }, Scale, {0.5f, 1, 1}, {0, 1, 1}},
    {"ScaleYTo", [](GameObject* o, auto*) { return Tweens::ScaleYTo(o, 3, 1); }, Scale, {1, 2, 1}, {1, 3, 1}},
    {"ScaleZTo", [](GameObject* o, auto*) { return Tweens::ScaleZTo(o, 5, 1); }, Scale, {1, 1, 3}, {1, 1, 5}},
    {"FadeTo",
     [](GameObject*, test::FakeLabel* l) { return Tweens::FadeTo(l, 0.2f, 1); },
     Alpha,
     {0.6f, 0, 0},
     {0.2f, 0, 0}},
};

class Kinds : public test::TweenFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(Kinds, ReachMidWayAndEndExactly) {
  const KindCase& c = GetParam();
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  // Passing false keeps the local values instead of the world pose, so the object moves along with
  // its new parent to (10, 0, 0).
  obj->SetParent(parent, false);
  auto* label = obj->AddComponent<test::FakeLabel>();
  // The mid values assume a linear ease. With the default OutQuad the tween would already be 0.75
  // of the way at half time.
  Tween t = c.make(obj, label).SetEase(Ease::Linear);
  ASSERT_FALSE(t.empty());
  Run(0.5f, 1 / 40.f);
  Vector3 mid = c.probe(*obj, *label);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(mid[i], c.mid[i], 1e-3f) << "axis " << i;
  EXPECT_TRUE(t.IsPlaying());
  Run(0.5f, 1 / 40.f);
  Vector3 end = c.probe(*obj, *label);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(end[i], c.end[i], 1e-4f) << "axis " << i;
  EXPECT_FALSE(t.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Table, Kinds, ::testing::ValuesIn(kKinds), [](const auto& info) {
  // Some row names contain spaces, which GoogleTest does not accept in a test name, so "ScaleTo
  // uniform" becomes "ScaleTo_uniform".
  std::string n = info.param.name;
  for (char& ch : n)
    if (ch == ' ') ch = '_';
  return n;
});

TEST_F(TweenTest, OneAxisTweenLeavesTheOtherAxesToWhoeverMovesThem) {
  Tween t = Tweens::MoveZTo(obj, 10, 1).SetEase(Ease::Linear);
  for (int i = 1; i <= 40; ++i) {
    // The outside move comes before each step. A tween that wrote back a whole stored position
    // would wipe it out, and x would not reach 40 * 0.5 = 20.
    obj->transform().SetPosition(obj->transform().position() + Vector3{0.5f, 0, 0});  // steering
    engine.Step(1 / 40.f);
  }
  EXPECT_NEAR(obj->transform().position().x, 20.0f, 1e-4f);
  EXPECT_EQ(obj->transform().position().z, 10.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayEnds) {
  Tweens::MoveXTo(obj, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Run(0.25f, 1 / 40.f);
  obj->transform().SetPosition({4, 0, 0});  // moved while the tween waits
  // The first 0.25 s finish the delay and the next 0.5 s are half of the move, from 4 to 7. A
  // start value read when the tween was made would give 5.
  Run(0.25f + 0.5f, 1 / 40.f);
  EXPECT_NEAR(obj->transform().position().x, 7.0f, 1e-4f);  // half-way from 4, not from 0
}

struct RotationCase {
  Vector3 from, to;
  // Both ways round reach the same end, so the end alone cannot tell them apart. From 350 to 10
  // the short way passes 0 and the long way passes 180.
  float passesYaw;  // a yaw the turn must pass through
  float maxTurn;    // no rotation on the way is farther than this from both ends
};

TEST_F(TweenTest, RotationsTurnTheShortestWay) {
  const RotationCase cases[] = {
      {{0, 350, 0}, {0, 10, 0}, 0, 20},
      {{0, 10, 0}, {0, 350, 0}, 0, 20},
      {{0, 170, 0}, {0, -170, 0}, 180, 20},
      {{0, 0, 0}, {0, 270, 0}, 315, 90},  // -90 is nearer than +270
  };
  for (const RotationCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from.y << " -> " << c.to.y);
    // Local and world turns are separate calls that must both pick the short way. The rotation is
    // set back to the start for each round.
    for (bool local : {false, true}) {
      obj->transform().SetEulerAngles(c.from);
      const Quaternion qFrom = Quaternion::Euler(c.from), qTo = Quaternion::Euler(c.to);
      Tween t = local ? Tweens::LocalRotateTo(obj, c.to, 1) : Tweens::RotateTo(obj, c.to, 1);
      t.SetEase(Ease::Linear);
      // This starts above the largest difference DeltaAngle can give, 180, so the first frame
      // always replaces it.
      float nearestToPass = 360;
      for (int i = 0; i < 40; ++i) {
        engine.Step(1 / 40.f);
        const Quaternion q = obj->transform().rotation();
        // The limit from both ends rules out the long way even between the two. On the way from 0
        // to 270 by -90, no point is more than 90 from either end.
        EXPECT_LE(Quaternion::Angle(q, qFrom), c.maxTurn + 1e-2f);
        EXPECT_LE(Quaternion::Angle(q, qTo), c.maxTurn + 1e-2f);
        // DeltaAngle wraps around the circle, so a yaw of 359.5 counts as 0.5 away from 0.
        nearestToPass = std::min(nearestToPass, std::fabs(mathf::DeltaAngle(q.eulerAngles().y, c.passesYaw)));
      }
      // In each row the pass yaw is the middle of the turn, which frame 20 of 40 reaches. The
      // limit of 0.6 is a little more than one frame of a 20 degree turn, 0.5.
      EXPECT_LT(nearestToPass, 0.6f);
      EXPECT_LT(Quaternion::Angle(obj->transform().rotation(), qTo), 1e-3f);
      EXPECT_FALSE(t.IsActive());
    }
  }
}

struct LoopCase {
  const char* name;
  // A count of -1 means endless, and 0 is expected to behave like 1.
  int loops;
  LoopType type;
  float at;        // seconds after the start
  float expected;  // x, for a 1 s linear move from 0 to 10
  bool completed;
};
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

// Yoyo legs with an odd index run backwards, counting from 0. At 5.75 s the tween is 0.75 into leg
// 5, so x is 10 - 7.5 = 2.5, while at 100.25 s leg 100 runs forwards and gives 2.5 again.
const LoopCase kLoops[] = {
    {"restart_mid_second_loop", 3, LoopType::Restart, 1.25f, 2.5f, false},
    {"restart_end", 3, LoopType::Restart, 3.0f, 10, true},
    {"restart_long_after", 3, LoopType::Restart, 5.0f, 10, true},
    {"yoyo_back_leg", 2, LoopType::Yoyo, 1.25f, 7.5f, false},
    {"yoyo_even_ends_at_start", 2, LoopType::Yoyo, 2.0f, 0, true},
    {"yoyo_odd_ends_at_end", 3, LoopType::Yoyo, 3.0f, 10, true},
    {"yoyo_endless_back_leg", -1, LoopType::Yoyo, 5.75f, 2.5f, false},
    {"yoyo_endless_forward_leg", -1, LoopType::Yoyo, 100.25f, 2.5f, false},
    {"restart_endless", -1, LoopType::Restart, 7.5f, 5, false},
    {"zero_counts_as_one", 0, LoopType::Yoyo, 1.0f, 10, true},
};

class Loops : public test::TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, ReplayAsTheirTypeSays) {
  const LoopCase& c = GetParam();
  int completions = 0;
  Tween t =
      Tweens::MoveXTo(obj, 10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
  Run(c.at, 1 / 40.f);
  EXPECT_NEAR(obj->transform().position().x, c.expected, 1e-3f);
  // Completion belongs to the whole tween and not to each loop, so three loops still give one
  // call, and an endless tween gives none.
  EXPECT_EQ(completions, c.completed ? 1 : 0);
  EXPECT_EQ(t.IsActive(), !c.completed);
}

INSTANTIATE_TEST_SUITE_P(Table, Loops, ::testing::ValuesIn(kLoops), [](const auto& info) { return info.param.name; });

TEST_F(TweenTest, EndlessYoyoPulseWithTheFlashEase) {
  // The pulse of a screen's caption: to 0.8 and back, forever.
  Tween t = Tweens::ScaleTo(obj, 0.8f, 1).SetEase(Ease::Flash).SetLoops(-1, LoopType::Yoyo);
  float lowest = 1;
  // These 160 steps are four legs of 1 s, out and back twice.
  for (int i = 0; i < 40 * 4; ++i) {
    engine.Step(1 / 40.f);
    lowest = std::min(lowest, obj->transform().localScale().x);
    // Steps are counted from 0, so 39 and 119 end the outward legs at 1 s and 3 s. The back legs
    // checked below end at 79 and 159.
    if (i == 39 || i == 119) {
      EXPECT_NEAR(obj->transform().localScale().x, 0.8f, 1e-5f);
    }
    if (i == 79 || i == 159) {
      EXPECT_NEAR(obj->transform().localScale().x, 1.0f, 1e-5f);
    }
  }
  // At half time the flash ease gives 1.125, so the scale dips to 1 - 0.2 * 1.125 = 0.775, below
  // the limit of 0.78 used here.
  EXPECT_LT(lowest, 0.8f - 0.02f);  // the flash swings past its target
  EXPECT_TRUE(t.IsPlaying());
}

}  // namespace
