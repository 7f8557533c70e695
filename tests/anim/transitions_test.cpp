// State machine rules: conditions on every parameter kind, triggers, exit times, cross-fades,
// any-state transitions, jumps and the current-state test.
#include <gtest/gtest.h>

#include <functional>

#include "anim_fixture.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

using namespace sd;
using animtest::AnimScene;
using animtest::Clip;
using animtest::OneLayer;

namespace {

Json Param(const char* name, const char* type) { return {{"name", name}, {"type", type}}; }
// Without this default a parameter starts at false or 0, as the table below relies on.
Json Param(const char* name, const char* type, Json def) { return {{"name", name}, {"type", type}, {"default", def}}; }
// For the modes that need no number, if and ifNot. The overload below adds the threshold that
// greater, less, equals and notEqual compare with; it is a float even for integer parameters.
Json When(const char* param, const char* mode) { return {{"parameter", param}, {"mode", mode}}; }
Json When(const char* param, const char* mode, float threshold) {
  return {{"parameter", param}, {"mode", mode}, {"threshold", threshold}};
}
// With the default duration of 0 there is no fade: the destination is current in the frame that
// takes the transition.
Json To(const char* to, Json conditions, float duration = 0) {
  return {{"to", to}, {"conditions", std::move(conditions)}, {"duration", duration}};
}
// A null clip leaves the key out, giving a state without animation. That is enough for tests that
// only look at which state is current.
Json State(const char* name, Json transitions = Json::array(), Json clip = nullptr) {
  Json s = {{"name", name}, {"transitions", std::move(transitions)}};
  if (!clip.is_null()) s["clip"] = std::move(clip);
  return s;
}

// An empty string returns the start value of the hash, as no byte is mixed in. The ids are signed,
// so 2166136261 is stored as -2128831035.
TEST(AnimHashTest, IsFnv1aAndMatchesStringToHash) {
  EXPECT_EQ(AnimHash(""), static_cast<int32_t>(2166136261u));
  EXPECT_EQ(AnimHash("a"), static_cast<int32_t>(0xe40c292cu));
  EXPECT_EQ(AnimHash("foobar"), static_cast<int32_t>(0xbf9cf968u));
  EXPECT_EQ(Animator::StringToHash("GliverFly"), AnimHash("GliverFly"));
  static_assert(Animator::StringToHash("Idle") != AnimHash("idle"));  // usable in static tables
}

// One parameter P, states A -> B on one condition on P.
struct KindCase {
  // The action runs once the animator has settled in A, and the flag tells whether the condition
  // should then let it through.
  const char* name;
  Json param;
  Json condition;
  std::function<void(Animator&)> act;
  bool reachesB;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class ParameterKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(ParameterKinds, ConditionDecidesTheTransition) {
  const KindCase& c = GetParam();
  AnimScene s(OneLayer(Json::array({c.param}),
                       Json::array({State("A", Json::array({To("B", Json::array({c.condition}))})), State("B")})));
  // One frame with the defaults alone. A condition that already held would leave A here and fail
  // the ASSERT, so every row must start out with its condition false.
  s.Frame(0.025f);
  ASSERT_TRUE(s.anim->IsCurrentState("A"));
  c.act(*s.anim);
  // Runs well beyond one frame, so the rows that expect no transition show that A is kept, not
  // just that B comes late.
  s.Run(0.25f, 40);
  EXPECT_EQ(s.anim->IsCurrentState("B"), c.reachesB) << "now in " << s.anim->currentStateName();
}

// Rows use either this id or the name "P", so both forms of the setters are exercised on the same
// parameter.
const int32_t kP = AnimHash("P");

// The rows pair each mode with a value that passes and one that does not. Comparisons are strict:
// with greater 0.5, a value of 0.6 passes and 0.5 itself does not.
const KindCase kKindCases[] = {
    {"bool_if_set", Param("P", "bool"), When("P", "if"), [](Animator& a) { a.SetBool("P", true); }, true},
    {"bool_if_unset", Param("P", "bool"), When("P", "if"), [](Animator&) {}, false},
    {"bool_ifNot_cleared", Param("P", "bool", true), When("P", "ifNot"), [](Animator& a) { a.SetBool(kP, false); },
     true},
    {"bool_ifNot_still_true", Param("P", "bool", true), When("P", "ifNot"), [](Animator&) {}, false},
    {"float_greater_above", Param("P", "float"), When("P", "greater", 0.5f), [](Animator& a) { a.SetFloat("P", 0.6f); },
     true},
    {"float_greater_equal_is_not_above", Param("P", "float"), When("P", "greater", 0.5f),
     [](Animator& a) { a.SetFloat(kP, 0.5f); }, false},
    {"float_less_below", Param("P", "float", 1.0f), When("P", "less", 0.5f), [](Animator& a) { a.SetFloat("P", 0.4f); },
     true},
    {"float_less_default_above", Param("P", "float", 1.0f), When("P", "less", 0.5f), [](Animator&) {}, false},
    {"int_greater_above", Param("P", "int"), When("P", "greater", 2), [](Animator& a) { a.SetInteger("P", 3); }, true},
    {"int_greater_equal", Param("P", "int"), When("P", "greater", 2), [](Animator& a) { a.SetInteger("P", 2); }, false},
    {"int_less_below", Param("P", "int", 5), When("P", "less", 2), [](Animator& a) { a.SetInteger(kP, 1); }, true},
    {"int_equals_hit", Param("P", "int"), When("P", "equals", 3), [](Animator& a) { a.SetInteger("P", 3); }, true},
    {"int_equals_miss", Param("P", "int"), When("P", "equals", 3), [](Animator& a) { a.SetInteger("P", 4); }, false},
    {"int_notEqual_changed", Param("P", "int", 3), When("P", "notEqual", 3), [](Animator& a) { a.SetInteger("P", 4); },
     true},
    {"int_notEqual_same", Param("P", "int", 3), When("P", "notEqual", 3), [](Animator&) {}, false},
    {"trigger_set", Param("P", "trigger"), When("P", "if"), [](Animator& a) { a.SetTrigger("P"); }, true},
    {"trigger_set_then_reset", Param("P", "trigger"), When("P", "if"),
     [](Animator& a) {
       // Both calls fall between two frames, so no transition gets to see the trigger set. One
       // uses the id and the other the name, and they must reach the same parameter.
       a.SetTrigger(kP);
       a.ResetTrigger("P");
     },
     false},
    // Bools and triggers are one kind for writes; a reset written as a bool clears a trigger.
    {"trigger_set_as_bool", Param("P", "trigger"), When("P", "if"), [](Animator& a) { a.SetBool("P", true); }, true},
    {"trigger_cleared_as_bool", Param("P", "trigger"), When("P", "if"),
     [](Animator& a) {
       // Same result as a reset, but through the bool setter.
       a.SetTrigger("P");
       a.SetBool("P", false);
     },
     false},
    // Writes of another kind, and names the controller lacks, change nothing.
    {"float_written_to_trigger", Param("P", "trigger"), When("P", "if"), [](Animator& a) { a.SetFloat("P", 1); },
     false},
    {"int_written_to_float", Param("P", "float"), When("P", "greater", 0.5f), [](Animator& a) { a.SetInteger("P", 7); },
     false},
    {"bool_written_to_int", Param("P", "int"), When("P", "greater", 0), [](Animator& a) { a.SetBool("P", true); },
     false},
    {"unknown_names", Param("P", "bool"), When("P", "if"),
     [](Animator& a) {
       // None of these may create a parameter or touch P. Reading an unknown name gives false or
       // 0, with no way to tell it from a real value; HasParameter makes that distinction.
       a.SetBool("Q", true);
       a.SetTrigger("Q");
       a.SetFloat("Q", 1);
       a.SetInteger(AnimHash("Q"), 1);
       EXPECT_FALSE(a.GetBool("Q"));
       EXPECT_EQ(a.GetFloat("Q"), 0);
       EXPECT_EQ(a.GetInteger("Q"), 0);
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(Table, ParameterKinds, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// No frame runs in this test: defaults are readable as soon as the scene exists, and a write is
// visible to the next read.
TEST(ParameterValues, ReadBackByNameAndIdWithDefaults) {
  AnimScene s(OneLayer(
      Json::array({Param("B", "bool", true), Param("F", "float", 0.25f), Param("I", "int", 7), Param("T", "trigger")}),
      Json::array({State("A")})));
  EXPECT_TRUE(s.anim->GetBool("B"));
  EXPECT_FLOAT_EQ(s.anim->GetFloat(AnimHash("F")), 0.25f);
  EXPECT_EQ(s.anim->GetInteger("I"), 7);
  EXPECT_FALSE(s.anim->GetBool("T"));
  s.anim->SetFloat("F", 2.5f);
  s.anim->SetInteger(AnimHash("I"), -3);
  s.anim->SetTrigger("T");
  EXPECT_FLOAT_EQ(s.anim->GetFloat("F"), 2.5f);
  EXPECT_EQ(s.anim->GetInteger("I"), -3);
  EXPECT_TRUE(s.anim->GetBool("T"));
  EXPECT_TRUE(s.anim->HasParameter(AnimHash("T")));
  EXPECT_FALSE(s.anim->HasParameter(AnimHash("A")));  // a state, not a parameter
}

// Covers both ways to be without a controller: none set yet, and one whose file cannot be loaded.
// The calls before SetController must not be kept and applied later.
TEST(AnimatorWithoutController, EveryCallIsANoOp) {
  Engine engine(animtest::Options());
  engine.AddSystem(std::make_unique<AnimSystem>(&engine.world()));
  LogCapture log;
  Animator* a = GameObject::Create("Lonely")->AddComponent<Animator>();
  a->SetBool("Idle", true);
  a->SetTrigger("Hit");
  a->Play("Move");
  a->SetController("does/not/exist");
  engine.Step(0.025f);
  EXPECT_FALSE(a->IsCurrentState("Move"));
  // Id 0 stands for no state.
  EXPECT_EQ(a->currentStateId(), 0);
  EXPECT_FALSE(a->GetBool("Idle"));
  EXPECT_EQ(a->runtimeController(), nullptr);
  // The missing controller is one error naming the file, logged once however often it is used.
  engine.Step(0.025f);
  a->SetBool("Idle", true);
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_TRUE(log.Contains("does/not/exist.controller.json")) << (log.errors().empty() ? "" : log.errors()[0]);
}

// Trigger T takes A to B; B returns to A at the end of its 0.2 s clip.
Json TriggerLoop() {
  // An exitTime of 1 is the end of the clip. U is tested from any state, while T is only looked at
  // in A, which lets the tests leave T waiting in C.
  return OneLayer(Json::array({Param("T", "trigger"), Param("U", "trigger")}),
                  Json::array({State("A", Json::array({To("B", Json::array({When("T", "if")}))})),
                               State("B", Json::array({{{"to", "A"}, {"exitTime", 1}}}), Clip(0.2f, false)),
                               State("C", Json::array({{{"to", "A"}, {"exitTime", 1}}}), Clip(0.2f, false))}),
                  Json::array({To("C", Json::array({When("U", "if")}))}));
}

TEST(Triggers, ConsumedOnceByTheTransitionThatTakesThem) {
  AnimScene s(TriggerLoop());
  s.anim->SetTrigger("T");
  // A single frame both tests the condition and completes the switch, as the transition has no
  // duration. Taking it clears T.
  s.Frame(0.025f);
  EXPECT_TRUE(s.anim->IsCurrentState("B"));
  EXPECT_FALSE(s.anim->GetBool("T"));
  // Long enough for B's 0.2 s clip to end and for A to run on; a T that was still set would send A
  // off again.
  s.Run(1.0f, 40);  // back in A and staying there: the trigger is gone
  EXPECT_TRUE(s.anim->IsCurrentState("A"));
}

TEST(Triggers, StayPendingUntilATransitionCanUseThem) {
  AnimScene s(TriggerLoop());
  s.anim->SetTrigger("U");
  s.Frame(0.025f);
  ASSERT_TRUE(s.anim->IsCurrentState("C"));
  s.anim->SetTrigger("T");  // C has no use for T
  s.Frame(0.025f);
  EXPECT_TRUE(s.anim->IsCurrentState("C"));
  EXPECT_TRUE(s.anim->GetBool("T"));
  // C has already run for a frame, so its clip ends before these 0.2 s are over. That leaves A the
  // further frame it needs, because a layer takes one transition per frame.
  s.Run(0.2f, 40);  // C ends, A takes the waiting T at once
  EXPECT_TRUE(s.anim->IsCurrentState("B"));
  EXPECT_FALSE(s.anim->GetBool("T"));
}

TEST(Triggers, OneTransitionPerFrame) {
  AnimScene s(TriggerLoop());
  // T is set first and still loses: what counts is the order in which transitions are tried, not
  // the order of the calls.
  s.anim->SetTrigger("T");
  s.anim->SetTrigger("U");
  s.Frame(0.025f);
  // Any-state transitions are tried first; T waits.
  EXPECT_TRUE(s.anim->IsCurrentState("C"));
  EXPECT_TRUE(s.anim->GetBool("T"));
  EXPECT_FALSE(s.anim->GetBool("U"));
}

// Runs each test at several frame rates. Tests count whole frames, so they can name the exact
// frame in which a change is due.
class AtFrameRate : public ::testing::TestWithParam<int> {
 protected:
  float dt() const { return 1.0f / static_cast<float>(GetParam()); }
  // Rounds instead of truncating, so 0.7 s at 60 fps is 42 frames even when the float product
  // falls slightly short.
  int frames(float seconds) const { return static_cast<int>(std::lround(seconds * GetParam())); }
};

TEST_P(AtFrameRate, ExitTimeSwitchesInTheFrameItIsReached) {
  AnimScene s(OneLayer(
      Json::array(),
      Json::array({State("A", Json::array({{{"to", "B"}, {"exitTime", 0.5}}}), Clip(1.0f, false)), State("B")})));
  // Stops one frame before the exit time: at 20 fps that is 9 frames, or 0.45 s.
  for (int i = 0; i < frames(0.5f) - 1; ++i) s.Frame(dt());
  EXPECT_TRUE(s.anim->IsCurrentState("A"));
  EXPECT_NEAR(s.anim->normalizedTime(), 0.5f - dt(), 1e-4);  // a 1 s clip
  // Added up from float steps, the time may miss 0.5 by a rounding error, yet the switch must not
  // slip to the next frame.
  s.Frame(dt());
  EXPECT_TRUE(s.anim->IsCurrentState("B"));
}

TEST_P(AtFrameRate, LoopingExitTimeWaitsForTheNextLoop) {
  // A loops over 1 s; "Go" arrives after the exit time of the first loop has passed.
  AnimScene s(OneLayer(
      Json::array({Param("Go", "bool")}),
      Json::array({State("A", Json::array({{{"to", "B"}, {"exitTime", 0.5}, {"conditions", {When("Go", "if")}}}}),
                         Clip(1.0f, true)),
                   State("B")})));
  for (int i = 0; i < frames(0.7f); ++i) s.Frame(dt());
  s.anim->SetBool("Go", true);
  // Counts on from the frames already run, up to one before 1.5 s; at 20 fps that is frame 29, at
  // 1.45 s. Go is true all this while, so a plain test for time past 0.5 would have left A right
  // after 0.7 s. The exit time has to be crossed again.
  for (int i = frames(0.7f); i < frames(1.5f) - 1; ++i) s.Frame(dt());
  EXPECT_TRUE(s.anim->IsCurrentState("A"));
  s.Frame(dt());
  EXPECT_TRUE(s.anim->IsCurrentState("B"));
}

TEST_P(AtFrameRate, CrossFadeLastsItsDuration) {
  AnimScene s(
      OneLayer(Json::array({Param("Go", "trigger")}),
               Json::array({State("A", Json::array({To("B", Json::array({When("Go", "if")}), 0.3f)})), State("B")})));
  s.anim->SetTrigger("Go");
  // Takes the trigger and starts the fade, so the 0.3 s are counted from the next frame on.
  s.Frame(dt());
  // At 20 fps the fade lasts 6 frames: 5 pass in this loop, each checked before it runs, and the
  // frame after the loop completes the fade.
  for (int i = 0; i < frames(0.3f) - 1; ++i) {
    ASSERT_TRUE(s.anim->IsInTransition()) << "frame " << i;
    EXPECT_TRUE(s.anim->IsCurrentState("A"));  // the source, while the fade runs
    EXPECT_EQ(s.anim->nextStateId(), AnimHash("B"));
    s.Frame(dt());
  }
  s.Frame(dt());
  EXPECT_FALSE(s.anim->IsInTransition());
  EXPECT_TRUE(s.anim->IsCurrentState("B"));
  // 0 again, as no state is being faded in.
  EXPECT_EQ(s.anim->nextStateId(), 0);
}

INSTANTIATE_TEST_SUITE_P(Fps, AtFrameRate, ::testing::Values(20, 40, 60));

// Go is true from the start, so only the exit time holds A back.
TEST(ExitTime, ALongFrameStillPassesIt) {
  AnimScene s(OneLayer(
      Json::array({Param("Go", "bool", true)}),
      Json::array({State("A", Json::array({{{"to", "B"}, {"exitTime", 0.5}, {"conditions", {When("Go", "if")}}}}),
                         Clip(1.0f, true)),
                   State("B")})));
  s.Frame(0.1f);
  // The exit time lies inside the frame and is not landed on, so the stretch of time covered has
  // to be tested, not only where it ends.
  s.Frame(2.7f);  // spans the exit time of two loops
  EXPECT_TRUE(s.anim->IsCurrentState("B"));
}

// The first trigger moves A to C in both rounds. The second arrives in C, where source and
// destination are the same state, and only there does the flag matter.
TEST(AnyState, DoesNotRestartItsOwnDestinationUnlessAllowed) {
  for (bool toSelf : {false, true}) {
    SCOPED_TRACE(toSelf ? "canTransitionToSelf" : "default");
    Json any = To("C", Json::array({When("T", "if")}));
    any["canTransitionToSelf"] = toSelf;
    AnimScene s(OneLayer(Json::array({Param("T", "trigger")}),
                         Json::array({State("A"), State("C", Json::array(), Clip(1.0f, true))}), Json::array({any})));
    s.anim->SetTrigger("T");
    s.Run(0.5f, 40);
    ASSERT_TRUE(s.anim->IsCurrentState("C"));
    s.anim->SetTrigger("T");
    s.Frame(0.025f);
    EXPECT_TRUE(s.anim->IsCurrentState("C"));
    // A refused transition does not use up its trigger, so T stays set in the default round.
    EXPECT_EQ(s.anim->GetBool("T"), !toSelf);  // taken only when allowed
    // Near 0 after a restart, near 0.5 when C simply played on. The tolerance covers one frame,
    // 0.025 of this 1 s clip.
    EXPECT_NEAR(s.anim->normalizedTime(), toSelf ? 0.0f : 0.5f, 0.03f);
  }
}

TEST(Play, JumpsAtOnceAndDropsACrossFade) {
  // The fade lasts 1 s, so it is still running when Play is called after 0.25 s.
  AnimScene s(OneLayer(Json::array({Param("Go", "trigger")}),
                       Json::array({State("A", Json::array({To("B", Json::array({When("Go", "if")}), 1.0f)})),
                                    State("B"), State("C", Json::array(), Clip(2.0f, false))})));
  s.anim->SetTrigger("Go");
  s.Run(0.25f, 40);
  ASSERT_TRUE(s.anim->IsInTransition());
  s.anim->Play("C");
  EXPECT_TRUE(s.anim->IsCurrentState("C"));  // at once, not at the next frame
  EXPECT_FALSE(s.anim->IsInTransition());
  EXPECT_EQ(s.anim->normalizedTime(), 0);
  // Play on the current state moves its time as well. The third argument is a share of the clip,
  // so 0.5 is 1 s into C.
  s.anim->Play(AnimHash("C"), 0, 0.5f);
  EXPECT_FLOAT_EQ(s.anim->normalizedTime(), 0.5f);
  s.Frame(0.2f);
  // 0.2 s is a tenth of the 2 s clip: 0.5 + 0.1.
  EXPECT_NEAR(s.anim->normalizedTime(), 0.6f, 1e-5);
}

TEST(Play, UnknownStateOrLayerIsLoggedOnceAndIgnored) {
  AnimScene s(OneLayer(Json::array(), Json::array({State("A"), State("B")})));
  // Created after the scene, so it counts only the errors of the calls below.
  LogCapture log;
  s.anim->Play("Nowhere");
  s.anim->Play("Nowhere");
  // A state that exists, on a layer that does not. It must neither fall back to layer 0 nor raise
  // the number of errors above one.
  s.anim->Play("B", 3);
  EXPECT_TRUE(s.anim->IsCurrentState("A"));
  EXPECT_EQ(log.errors().size(), 1u);
  // The message carries the hash, as states are looked up by id.
  EXPECT_TRUE(log.Contains(std::to_string(AnimHash("Nowhere"))));
}

// Equal names hash to equal ids, so parameters and states need separate lookups; in a shared one,
// the bool Idle and the state Idle would collide.
TEST(CurrentState, ParameterAndStateNamesAreSeparate) {
  // "Idle" is both a bool and a state; "Move" is a state and a trigger.
  AnimScene s(OneLayer(Json::array({Param("Idle", "bool"), Param("Move", "trigger")}),
                       Json::array({State("Idle", Json::array({To("Move", Json::array({When("Move", "if")}))})),
                                    State("Move", Json::array({To("Idle", Json::array({When("Idle", "if")}))}))})));
  EXPECT_TRUE(s.anim->IsCurrentState("Idle"));
  EXPECT_FALSE(s.anim->IsCurrentState("Move"));
  EXPECT_FALSE(s.anim->IsCurrentState("Idle", 1));  // no such layer
  s.anim->SetTrigger("Move");
  s.Frame(0.025f);
  EXPECT_TRUE(s.anim->IsCurrentState(AnimHash("Move")));
  EXPECT_EQ(s.anim->currentStateName(), "Move");
  s.anim->SetBool("Idle", true);
  // Move was used up by the first transition, so nothing leads out of Idle again.
  s.Frame(0.025f);
  EXPECT_TRUE(s.anim->IsCurrentState("Idle"));
}

TEST(Speed, ScalesStateTimeAndZeroHoldsExitTimes) {
  AnimScene s(OneLayer(
      Json::array(),
      Json::array({State("A", Json::array({{{"to", "B"}, {"exitTime", 1}}}), Clip(1.0f, false)), State("B")})));
  s.anim->speed = 2;
  // 0.25 s at double speed is 0.5 s of the 1 s clip.
  s.Run(0.25f, 40);
  EXPECT_NEAR(s.anim->normalizedTime(), 0.5f, 1e-4);
  s.anim->speed = 0;
  // Five times the clip's length, so any time leaking through at speed 0 would reach the exit.
  s.Run(5.0f, 40);
  EXPECT_TRUE(s.anim->IsCurrentState("A"));
  EXPECT_NEAR(s.anim->normalizedTime(), 0.5f, 1e-4);
  s.anim->speed = -1;  // counts as 0
  s.Run(1.0f, 40);
  EXPECT_TRUE(s.anim->IsCurrentState("A"));
  s.anim->speed = 1;
  // Exactly the missing half. B is reached only if the negative speed did not run the time
  // backwards.
  s.Run(0.5f, 40);
  EXPECT_TRUE(s.anim->IsCurrentState("B"));
}

TEST(Enabled, DisabledAnimatorHoldsItsStateAndTime) {
  AnimScene s(OneLayer(
      Json::array(),
      Json::array({State("A", Json::array({{{"to", "B"}, {"exitTime", 1}}}), Clip(1.0f, false)), State("B")})));
  s.Run(0.5f, 40);
  s.anim->SetEnabled(false);
  // Twice the clip's length, so an animator that kept time while disabled would have left A.
  s.Run(2.0f, 40);
  EXPECT_TRUE(s.anim->IsCurrentState("A"));
  EXPECT_NEAR(s.anim->normalizedTime(), 0.5f, 1e-4);
  s.anim->SetEnabled(true);
  // Half the clip is enough to reach the exit, because enabling continues from the held time and
  // does not restart the state.
  s.Run(0.5f, 40);
  EXPECT_TRUE(s.anim->IsCurrentState("B"));
}

TEST(TimeScale, ZeroFreezesAnimators) {
  AnimScene s(OneLayer(Json::array(), Json::array({State("A", Json::array(), Clip(1.0f, true))})));
  s.Run(0.25f, 40);
  Time::SetTimeScale(0);
  s.Run(1.0f, 40);
  // The scale is set through Time and not on this scene, so it is put back before the test ends.
  Time::SetTimeScale(1);
  // The 0.25 s from before the freeze, with nothing added by the second that followed.
  EXPECT_NEAR(s.anim->normalizedTime(), 0.25f, 1e-4);
}

}  // namespace
