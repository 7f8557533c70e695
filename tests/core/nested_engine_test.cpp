// An engine made inside a live one (a tool, a test, a preview) leaves the outer one as it
// was: its game time, its random draws, its content root, its screen size and its place as
// current engine; one made after another starts as if the first had never been.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"

using namespace sd;

namespace {

// One row of the table. Each life builds its engine as a local of the lambda, so that engine is
// already destroyed when life returns and the checks that follow see only what it left behind.
struct Inner {
  const char* name;
  std::function<void()> life;  // what the inner engine does while it lives
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const Inner& c, std::ostream* os) { *os << c.name; }

EngineOptions Options(uint32_t seed, const char* content) {
  EngineOptions o;
  o.seed = seed;
  o.contentDir = content;
  return o;
}

// Gives the current engine settings that a leak from an inner engine would disturb. The single
// draw matters too: it moves the random sequence off its start, so a generator merely seeded again
// with 7 would not match.
void OuterFrames(Engine& e) {
  Screen::SetSize(400, 800, 1.5f);
  Time::SetTimeScale(0.5f);
  Time::SetTargetFrameRate(40);
  for (int i = 0; i < 3; ++i) e.Step(0.025f);
  Random::Range(0, 100);
}

// A braced list is evaluated left to right, so the three draws come in a fixed order and two
// results can be compared. Each call moves the random sequence on.
std::vector<int> Draws() { return {Random::Range(0, 1 << 30), Random::Range(0, 1 << 30), Random::Range(0, 1 << 30)}; }

const Inner kInner[] = {
    {"OnlyMade", [] { Engine inner(Options(99, "inner_content")); }},
    {"StepsAndDraws",
     [] {
       Engine inner(Options(99, "inner_content"));
       Time::SetTimeScale(3);
       Time::SetTargetFrameRate(60);
       for (int i = 0; i < 10; ++i) inner.Step(0.1f);
       for (int i = 0; i < 5; ++i) Random::value();
     }},
    {"OpensAWindowOfItsOwn",
     [] {
       Engine inner(Options(99, "inner_content"));
       Screen::SetSize(160, 240, 2);
       Screen::SetResolution(300, 200);
       inner.Step(0.1f);
     }},
    {"SameSeedAndContent",
     [] {
       // With the outer engine's own seed and content root, only state that has moved since the
       // start, such as the time, the frame count and the position in the random sequence, can
       // give a leak away.
       Engine inner(Options(7, "outer_content"));
       inner.Step(1);
     }},
    {"ItselfHoldsAnother",
     [] {
       Engine inner(Options(99, "inner_content"));
       inner.Step(0.5f);
       {
         Engine innermost(Options(5, "innermost_content"));
         innermost.Step(2);
       }
       // Checked while the middle engine still lives: the end of the innermost must hand back to
       // it, not to the outermost. Its time stays at its own 0.5, without the innermost engine's
       // step of 2.
       EXPECT_EQ(Engine::Current(), &inner);
       EXPECT_EQ(Resources::contentRoot(), "inner_content");
       EXPECT_FLOAT_EQ(Time::time(), 0.5f);
     }},
};

class NestedEngine : public ::testing::TestWithParam<Inner> {};

// Runs the same course twice, once alone and once with an inner engine between the third and the
// fourth step, then compares the two. The reference engine has a scope of its own so that it is
// gone before the outer one is made; otherwise the outer would itself be nested.
TEST_P(NestedEngine, TheOuterEngineGoesOnAsIfTheInnerHadNeverBeen) {
  // The outer engine's course with nothing inside it.
  double wantTime, wantReal;
  uint64_t wantFrames;
  std::vector<int> wantDraws;
  {
    Engine alone(Options(7, "outer_content"));
    OuterFrames(alone);
    alone.Step(0.025f);
    wantTime = Time::timeAsDouble();
    wantReal = Time::unscaledTimeAsDouble();
    wantFrames = Time::frameCount();
    wantDraws = Draws();
  }

  Engine outer(Options(7, "outer_content"));
  OuterFrames(outer);
  GetParam().life();
  // These are read before the next step, so the state must be back as soon as the inner engine has
  // gone.
  EXPECT_EQ(Engine::Current(), &outer);
  EXPECT_EQ(Resources::contentRoot(), "outer_content");
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  EXPECT_EQ(Time::targetFrameRate(), 40);
  EXPECT_EQ(Screen::width(), 400);
  EXPECT_EQ(Screen::height(), 800);
  EXPECT_FLOAT_EQ(Screen::dpiScale(), 1.5f);
  EXPECT_EQ(Screen::resolutionWidth(), 400);
  outer.Step(0.025f);
  EXPECT_DOUBLE_EQ(Time::timeAsDouble(), wantTime);
  EXPECT_DOUBLE_EQ(Time::unscaledTimeAsDouble(), wantReal);
  EXPECT_EQ(Time::frameCount(), wantFrames);
  EXPECT_EQ(Draws(), wantDraws);
}

INSTANTIATE_TEST_SUITE_P(Table, NestedEngine, ::testing::ValuesIn(kInner),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NestedEngine, TheLastEngineLeavesNoneCurrent) {
  { Engine only; }
  EXPECT_EQ(Engine::Current(), nullptr);
}

TEST(EnginesInSequence, TheSecondStartsAsIfTheFirstHadNeverBeen) {
  std::vector<int> freshDraws;
  {
    Engine fresh(Options(7, "second_content"));
    freshDraws = Draws();
  }
  // The baseline is read while no engine lives, so the test needs no knowledge of the default
  // sizes.
  const int width = Screen::width(), height = Screen::height(), resolution = Screen::resolutionWidth();
  const uint64_t frames = Time::frameCount();
  const std::string root = Resources::contentRoot();
  {
    Engine first(Options(99, "first_content"));
    Screen::SetSize(160, 240, 2);
    Screen::SetResolution(300, 200);
    Time::SetTimeScale(3);
    Time::SetTargetFrameRate(60);
    for (int i = 0; i < 10; ++i) first.Step(0.1f);
    Draws();
  }
  // Between engines everything is as it was before the first.
  EXPECT_EQ(Engine::Current(), nullptr);
  EXPECT_EQ(Screen::width(), width);
  EXPECT_EQ(Screen::height(), height);
  EXPECT_EQ(Screen::resolutionWidth(), resolution);
  EXPECT_EQ(Time::frameCount(), frames);
  EXPECT_EQ(Resources::contentRoot(), root);

  Engine second(Options(7, "second_content"));
  EXPECT_EQ(Resources::contentRoot(), "second_content");
  EXPECT_EQ(Time::frameCount(), 0u);
  EXPECT_DOUBLE_EQ(Time::timeAsDouble(), 0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(Time::targetFrameRate(), -1);
  EXPECT_EQ(Screen::width(), width);
  EXPECT_EQ(Draws(), freshDraws);
}

}  // namespace
