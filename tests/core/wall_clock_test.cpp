// The wall clock of a reproducible run counts from a fixed second with the frame loop's
// unscaled time, so that a replay reads the same dates as its recording; other runs read
// the system clock. An engine made inside another hands the outer one its clock back.
#include "platform/core/wall_clock.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/time.h"

using namespace sd;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace {

EngineOptions Options(int64_t clock, float fixedDt) {
  EngineOptions o;
  o.clock = clock;
  o.fixedDt = fixedDt;
  return o;
}

int64_t MillisecondsOf(WallClock::TimePoint t) {
  return std::chrono::duration_cast<milliseconds>(t.time_since_epoch()).count();
}

TEST(WallClock, AFixedClockRunsWithUnscaledGameTime) {
  const struct {
    const char* name;
    int64_t clock;
    float fixedDt;
  } kCases[] = {{"GivenSecond", 1798085824, 0}, {"GivenSecondFixedStep", 0, 0.025f}, {"FixedStepAlone", -1, 0.025f}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const int64_t before = WallClock::SystemSeconds();
    Engine e(Options(c.clock, c.fixedDt));
    const int64_t after = WallClock::SystemSeconds();
    ASSERT_TRUE(WallClock::fixed());
    const int64_t start = WallClock::startSeconds();
    if (c.clock >= 0)
      EXPECT_EQ(start, c.clock);
    else
      EXPECT_TRUE(start >= before && start <= after) << start;  // the second the run began
    EXPECT_EQ(MillisecondsOf(WallClock::Now()), start * 1000);
    e.Step(0.5f);
    Time::SetTimeScale(0);  // a paused game still lives through the time of day
    e.Step(0.75f);
    EXPECT_EQ(MillisecondsOf(WallClock::Now()), start * 1000 + 1250);
  }
}

TEST(WallClock, ARealTimeRunReadsTheSystemClock) {
  Engine e(Options(-1, 0));
  EXPECT_FALSE(WallClock::fixed());
  EXPECT_EQ(WallClock::startSeconds(), -1);
  const auto before = std::chrono::system_clock::now();
  e.Step(100);  // game time that did not pass in the world
  const auto now = WallClock::Now();
  EXPECT_GE(now, before);
  EXPECT_LT(now, before + seconds(5));
}

TEST(WallClock, AnInnerEngineHandsTheOuterItsClockBack) {
  {
    Engine outer(Options(1000, 0));
    outer.Step(1);
    {
      Engine inner(Options(5, 0));
      EXPECT_EQ(WallClock::startSeconds(), 5);
      {
        Engine innermost(Options(-1, 0));
        EXPECT_FALSE(WallClock::fixed());
      }
      EXPECT_EQ(WallClock::startSeconds(), 5);
    }
    EXPECT_EQ(MillisecondsOf(WallClock::Now()), 1001 * 1000);
  }
  EXPECT_FALSE(WallClock::fixed()) << "the last engine leaves the system clock";
}

}  // namespace
