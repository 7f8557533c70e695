// Clip events: once per pass whatever the frame step, frozen with the animator, arguments,
// receivers, missing methods, and handlers that change the world.
#include <gtest/gtest.h>

#include <fstream>

#include "anim_fixture.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "platform/core/world.h"
#include "test_paths.h"

using namespace sd;
using animtest::AnimScene;
using animtest::Clip;
using animtest::OneLayer;

namespace {

Json Event(float time, const char* function) { return {{"time", time}, {"function", function}}; }

// A controller with the single state A, which loops one clip and has no parameters or transitions,
// so that time alone decides which events fire.
Json Looping(float length, Json events, Json curves = Json::array()) {
  return OneLayer(Json::array(), Json::array({{{"name", "A"}, {"clip", Clip(length, true, curves, events)}}}));
}

struct PassCase {
  const char* name;
  float dt;
  int frames;
  int atZero, atThree;  // passes of the events at 0 s and 0.3 s of a 0.5 s loop
};

// Shows the case's name in test output instead of its raw bytes. GoogleTest finds this by the
// argument's type, so it must stay in the namespace of PassCase.
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class EventPasses : public ::testing::TestWithParam<PassCase> {};

TEST_P(EventPasses, FireOncePerPass) {
  const PassCase& c = GetParam();
  AnimScene s(Looping(0.5f, Json::array({Event(0, "Step"), {{"time", 0.3}, {"function", "Count"}, {"int", 1}}})));
  for (int i = 0; i < c.frames; ++i) s.Frame(c.dt);
  EXPECT_EQ(s.events->count("Step"), c.atZero);
  EXPECT_EQ(s.events->count("Count:1"), c.atThree);
}

const PassCase kPassCases[] = {
    // 2 s of play: the event at 0 passes at 0, 0.5, 1, 1.5 and 2; the one at 0.3 four times.
    {"fps20", 1.0f / 20, 40, 5, 4},
    {"fps40", 1.0f / 40, 80, 5, 4},
    {"fps60", 1.0f / 60, 120, 5, 4},
    {"steps_longer_than_the_gap", 0.35f, 6, 5, 4},   // 2.1 s
    {"steps_longer_than_the_clip", 1.05f, 2, 5, 4},  // 2.1 s, two loops per frame
    {"one_huge_step_is_capped", 100.0f, 1, Animator::kMaxEventPasses, Animator::kMaxEventPasses},
};

INSTANTIATE_TEST_SUITE_P(Table, EventPasses, ::testing::ValuesIn(kPassCases),
                         [](const auto& info) { return std::string(info.param.name); });

class EventTiming : public ::testing::TestWithParam<int> {};

TEST_P(EventTiming, FiresInTheFrameThatReachesItsTime) {
  const int fps = GetParam();
  AnimScene s(Looping(1.0f, Json::array({Event(0.25f, "Step")})));
  // The number of the first frame that Run() will step. Counted from it as frame 1, the event at
  // 0.25 s must arrive in frame 5 at 20 fps, 10 at 40 fps and 15 at 60 fps.
  const uint64_t first = Time::frameCount() + 1;
  s.Run(0.5f, fps);
  ASSERT_EQ(s.events->calls.size(), 1u);
  EXPECT_EQ(s.events->calls[0].frame - first + 1, static_cast<uint64_t>(fps / 4));  // 0.25 s in
}

// Rates that divide by 4, so that 0.25 s is a whole number of frames and fps / 4 loses nothing.
INSTANTIATE_TEST_SUITE_P(Fps, EventTiming, ::testing::Values(20, 40, 60));

TEST(Events, NonLoopingClipFiresEachEventOnceHoweverLongItHolds) {
  // The short step plays the 0.5 s clip over many frames and then holds its end; the long one
  // passes both events and the end in a single frame.
  for (float dt : {0.025f, 3.0f}) {
    SCOPED_TRACE(dt);
    AnimScene s(OneLayer(Json::array(),
                         Json::array({{{"name", "A"},
                                       {"clip", Clip(0.5f, false, Json::array(),
                                                     Json::array({Event(0.2f, "Step"), Event(0.5f, "Say")}))}}})));
    for (float t = 0; t < 3.0f; t += dt) s.Frame(dt);
    EXPECT_EQ(s.events->count("Step"), 1);
    EXPECT_EQ(s.events->count("Say:"), 1);  // the event at the very end too
  }
}

TEST(Events, SpeedZeroFreezesPoseAndEvents) {
  // The key values make the arm's x equal to the clip time in seconds, so the position shows how
  // far the clip has played. The 0.25 expected below also shows that the curve has replaced the x
  // of 0.5 the fixture set.
  Json arm = {{"bone", "Arm"}, {"property", "position"}, {"keys", {{0, {0, 0, 0}}, {1, {1, 0, 0}}}}};
  AnimScene s(Looping(1.0f, Json::array({Event(0.5f, "Step")}), Json::array({arm})));
  s.Run(0.25f, 40);
  const float x = s.arm->transform().localPosition().x;
  EXPECT_NEAR(x, 0.25f, 1e-4);
  s.anim->speed = 0;
  // Long enough to pass the event twice if time still ran: the clip lasts 1 s and the event lies
  // at 0.5 s.
  s.Run(2.0f, 40);
  EXPECT_EQ(s.events->calls.size(), 0u);
  EXPECT_FLOAT_EQ(s.arm->transform().localPosition().x, x);
  s.anim->speed = 1;
  s.Run(0.25f, 40);
  EXPECT_EQ(s.events->count("Step"), 1);  // resumes where it stood: 0.5 s into the clip
}

TEST(Events, AnAbsurdSpeedStillEndsTheFrameWithBoundedPasses) {
  // Past 2^53 loops a frame's count of passes no longer changes by adding one.
  for (float speed : {1e17f, 3e38f}) {
    SCOPED_TRACE(speed);
    AnimScene s(Looping(1.0f, Json::array({Event(0.5f, "Step")})));
    s.anim->speed = speed;
    // At speed 1e17 a frame of 0.025 s covers 2.5e15 loops of the 1 s clip, so the total goes past
    // 2^53, about 9e15, in the fourth of these six frames.
    for (int i = 0; i < 6; ++i) s.Frame(0.025f);
    EXPECT_LE(s.events->count("Step"), 6 * sd::Animator::kMaxEventPasses);
  }
}

TEST(Events, PassTheirArgument) {
  AnimScene s(Looping(1.0f, Json::array({{{"time", 0.1}, {"function", "Count"}, {"int", 3}},
                                         {{"time", 0.2}, {"function", "Scale"}, {"float", 0.5}},
                                         {{"time", 0.3}, {"function", "Say"}, {"string", "hello there, long text"}},
                                         Event(0.4f, "Step")})));
  s.Run(0.5f, 40);
  ASSERT_EQ(s.events->calls.size(), 4u);
  EXPECT_EQ(s.events->calls[0].what, "Count:3");
  // Built with std::to_string as in EventLog::Scale, so both sides have the same number of
  // decimals.
  EXPECT_EQ(s.events->calls[1].what, "Scale:" + std::to_string(0.5f));
  EXPECT_EQ(s.events->calls[2].what, "Say:hello there, long text");
  EXPECT_EQ(s.events->calls[3].what, "Step");
}

TEST(Events, ReachEveryComponentWithTheMethod) {
  AnimScene s(Looping(1.0f, Json::array({Event(0.1f, "Step")})));
  // A second receiver on the same object; the event must not stop at the first component that has
  // the method.
  auto* second = s.actor->AddComponent<animtest::EventLog>();
  s.Run(0.2f, 40);
  EXPECT_EQ(s.events->count("Step"), 1);
  EXPECT_EQ(second->count("Step"), 1);
}

TEST(Events, MissingMethodIsLoggedOncePerEvent) {
  AnimScene s(Looping(0.5f, Json::array({Event(0.1f, "Nobody"), Event(0.2f, "Nobody"), Event(0.3f, "Step")})));
  LogCapture log;
  // Four loops of the 0.5 s clip: Step fires four times, and the two events without a receiver
  // come up eight times between them but log two errors.
  s.Run(2.0f, 40);
  EXPECT_EQ(s.events->count("Step"), 4);  // the others still play
  ASSERT_EQ(log.errors().size(), 2u);     // one per event, not per pass
  EXPECT_TRUE(log.Contains("\"Nobody\" at 0.1s")) << log.errors()[0];
  EXPECT_TRUE(log.Contains("\"Nobody\" at 0.2s"));
}

TEST(Events, BothStatesOfACrossFadeFire) {
  AnimScene s(OneLayer(
      Json::array({{{"name", "Go"}, {"type", "trigger"}}}),
      Json::array({{{"name", "A"},
                    {"clip", Clip(1.0f, true, Json::array(), Json::array({Event(0.1f, "Step")}))},
                    {"transitions",
                     {{{"to", "B"}, {"duration", 1.0}, {"conditions", {{{"parameter", "Go"}, {"mode", "if"}}}}}}}},
                   {{"name", "B"}, {"clip", Clip(1.0f, true, Json::array(), Json::array({Event(0.2f, "Say")}))}}})));
  s.Frame(0.05f);
  s.anim->SetTrigger("Go");
  s.Frame(0.025f);
  // The fade began with A at about 0.05 s, before A's event at 0.1 s, so that event fires while A
  // is fading out. B has by now played about 0.5 s and passed its own event at 0.2 s, and the 1 s
  // fade is still running.
  s.Run(0.5f, 40);
  ASSERT_TRUE(s.anim->IsInTransition());
  EXPECT_EQ(s.events->count("Step"), 1);
  EXPECT_EQ(s.events->count("Say:"), 1);
}

// Handlers that jump to another state, or destroy the animator's object.
class Saboteur : public Component {
 public:
  // Leaves the state whose events are being fired at that moment, so the animator must not go on
  // through the old state's list.
  void Jump() { gameObject().GetComponent<Animator>()->Play("B"); }
  void Vanish() { DestroyImmediate(&gameObject()); }
};
SD_COMPONENT(Saboteur) {
  t.Method("Jump", &Saboteur::Jump);
  t.Method("Vanish", &Saboteur::Vanish);
}

TEST(Events, AJumpInsideAnEventStopsTheOldStatesEvents) {
  AnimScene s(OneLayer(
      Json::array(),
      Json::array(
          {{{"name", "A"},
            {"clip", Clip(1.0f, false, Json::array(), Json::array({Event(0.1f, "Jump"), Event(0.2f, "Step")}))}},
           {{"name", "B"}, {"clip", Clip(1.0f, false, Json::array(), Json::array({Event(0.0f, "Say")}))}}})));
  s.actor->AddComponent<Saboteur>();
  s.Frame(0.5f);  // passes both events of A in one step
  EXPECT_TRUE(s.anim->IsCurrentState("B"));
  EXPECT_EQ(s.events->count("Step"), 0);
  // B's event lies at time 0, and must not be skipped because B was entered from inside another
  // state's event.
  s.Frame(0.025f);
  EXPECT_EQ(s.events->count("Say:"), 1);  // B's own event, from its start
}

TEST(Events, AHandlerMayDestroyTheAnimatorsObject) {
  AnimScene s(Looping(0.5f, Json::array({Event(0.1f, "Vanish"), Event(0.2f, "Step")})));
  s.actor->AddComponent<Saboteur>();
  Ref<GameObject> actor(s.actor);
  // One step past both events, so the object is destroyed while the event at 0.2 s is still
  // waiting.
  s.Frame(0.3f);
  EXPECT_FALSE(actor);
  s.Run(1.0f, 40);  // nothing left to advance, nothing dangling
  // The EventLog went with the actor and can no longer be asked, so the test looks at the number
  // of live animators instead.
  EXPECT_EQ(Animator::liveCount(), 0u);
}

}  // namespace

namespace {

TEST(Trace, StateChangesAndEventsAreTraced) {
  const std::string file = test::UniqueTempPath("anim_trace.jsonl");
  // Opened before the scene exists, so that the event at time 0 in the first frame is traced too.
  ASSERT_EQ(Trace::Open(file).error, "");
  {
    AnimScene s(OneLayer(
        Json::array({{{"name", "Go"}, {"type", "trigger"}}}),
        Json::array({{{"name", "A"},
                      {"clip", Clip(1.0f, true, Json::array(), Json::array({Event(0, "Step")}))},
                      {"transitions",
                       {{{"to", "B"}, {"duration", 0.5}, {"conditions", {{{"parameter", "Go"}, {"mode", "if"}}}}}}}},
                     {{"name", "B"}}})));
    s.Frame(0.025f);
    s.anim->SetTrigger("Go");
    s.Frame(0.025f);
    // Comes during the 0.5 s fade to B, and must be traced as "play" where the transition was
    // traced as "fade".
    s.anim->Play("A");
  }
  // The scene has been destroyed by now, and the trace is closed before it is read back.
  Trace::Close();
  std::ifstream in(file);
  std::vector<Json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
  // True if some line has this event, this value under `key` and the object "Actor". A null `how`
  // leaves the way the state was entered unchecked.
  auto has = [&](const char* event, const char* key, const char* value, const char* how = nullptr) {
    for (auto& l : lines)
      if (l["event"] == event && l[key] == value && (!how || l["how"] == how) && l["object"] == "Actor") return true;
    return false;
  };
  EXPECT_TRUE(has("anim_event", "function", "Step"));
  EXPECT_TRUE(has("anim_state", "state", "B", "fade"));
  EXPECT_TRUE(has("anim_state", "state", "A", "play"));
}

}  // namespace
