// The rumble back-ends: the nesting of installs, the pulse limits, and a machine without
// any device to rumble.
#include "platform/input/haptics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/input/sdl_haptics.h"

namespace {

class Counting final : public sd::Haptics {
 public:
  bool Rumble(sd::HapticPulse) override {
    ++count;
    return true;
  }
  int count = 0;
};

TEST(Haptics, WithoutABackEndARumbleGoesNowhere) { EXPECT_FALSE(sd::Haptics::Get().Rumble({1, 100})); }

TEST(Haptics, InstallsNestAndAnOlderOneLeavesTheNewestInPlace) {
  Counting a, b;
  sd::Haptics::Install(&a);
  sd::Haptics::Install(&b);
  EXPECT_EQ(&sd::Haptics::Get(), &b);
  sd::Haptics::Uninstall(&a);
  EXPECT_EQ(&sd::Haptics::Get(), &b);
  sd::Haptics::Uninstall(&b);
  EXPECT_FALSE(sd::Haptics::Get().Rumble({1, 100}));
  EXPECT_EQ(a.count + b.count, 0);
}

TEST(Haptics, PulsesAreClampedToWhatAMotorShouldDo) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    sd::HapticPulse in, out;
  };
  const Case cases[] = {
      {{0.5f, 100}, {0.5f, 100}},
      {{1.5f, 100}, {1, 100}},
      {{-1, 100}, {0, 100}},
      {{nan, 100}, {0, 100}},
      {{1, sd::Haptics::kMaxPulseMillis}, {1, sd::Haptics::kMaxPulseMillis}},
      {{1, sd::Haptics::kMaxPulseMillis + 1}, {1, sd::Haptics::kMaxPulseMillis}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.strength << " for " << c.in.millis << " ms");
    EXPECT_EQ(sd::Clamped(c.in), c.out);
  }
}

// This machine has no controller or haptic device: the SDL back-end takes nothing, again
// and again, and says nothing about it; once gone it is no longer the one installed.
TEST(SdlHaptics, WithoutADeviceARumbleIsRefusedQuietly) {
  sd::LogCapture log;
  {
    sd::SdlHaptics sdl;
    EXPECT_EQ(&sd::Haptics::Get(), &sdl);
    EXPECT_FALSE(sdl.Rumble({1, 100}));
    EXPECT_FALSE(sdl.Rumble({1, 100}));
    EXPECT_FALSE(sdl.Rumble({0, 100}));
  }
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(sd::Haptics::Get().Rumble({1, 100}));
}

}  // namespace
