// The rumble of a grab, a fall and a win, and none of them with the "Haptics" switch off,
// at 20, 40 and 60 frames per second.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/stored_keys.h"
#include "platform/input/haptics.h"
#include "runner_scene.h"
#include "ui/vibration.h"

namespace runnertest {
namespace {

// Takes every rumble, as a device that has motors would.
class RecordingHaptics final : public sd::Haptics {
 public:
  RecordingHaptics() { Install(this); }
  ~RecordingHaptics() override { Uninstall(this); }
  bool Rumble(sd::HapticPulse pulse) override {
    pulses.push_back(pulse);
    return true;
  }
  std::vector<sd::HapticPulse> pulses;
};

TEST(RunnerHaptics, EachMomentRumblesOnceAndNothingWithTheSwitchOff) {
  struct Case {
    const char* name;
    std::function<void(RunnerScene&)> act;
    float seconds;  // played after the act, for moments that come at the end of a motion
    VibrationMoment moment;
  };
  const Case cases[] = {
      {"grab", [](RunnerScene& s) { s.runner->PullEffectiveBody(s.runner->gameObject()); }, 0.1f,
       VibrationMoment::Grab},
      {"knocked over", [](RunnerScene& s) { s.runner->AbsetTypeMove(AbSetType::FALL, 1); }, 0.1f,
       VibrationMoment::Fall},
      // A pad that throws short: the dive into the water starts at the top of the flight.
      {"failed jump", [](RunnerScene& s) { s.runner->SetJumpDataNormal(JumpType::Hard, 12, {5, 2, 40}, 3); }, 2.5f,
       VibrationMoment::Fall},
      {"win", [](RunnerScene& s) { s.level->GameWin(); }, 0.1f, VibrationMoment::Win},
  };
  for (float fps : kFrameRates) {
    for (const Case& c : cases) {
      for (int on : {1, 0}) {
        SCOPED_TRACE(testing::Message() << c.name << ", Haptics " << on << ", " << fps << " fps");
        RunnerScene s(1 / fps);
        sd::StoredSettings::SetInt(StoredKeys::Haptics, on);
        s.Play();
        s.Drag({0, 1});
        s.Frame();
        RecordingHaptics device;
        c.act(s);
        s.Run(c.seconds);
        if (on) {
          ASSERT_EQ(device.pulses.size(), 1u);
          EXPECT_EQ(device.pulses[0], VibrationPulse(c.moment));
        } else {
          EXPECT_TRUE(device.pulses.empty());
        }
      }
    }
  }
}

TEST(RunnerHaptics, EveryMomentIsFeltAndAFallHardestWithinTheDeviceLimits) {
  for (VibrationMoment m : {VibrationMoment::Grab, VibrationMoment::Fall, VibrationMoment::Win}) {
    sd::HapticPulse p = VibrationPulse(m);
    EXPECT_EQ(sd::Clamped(p), p);
    EXPECT_GT(p.millis, 0u);
    EXPECT_GT(p.strength, 0);
    EXPECT_LE(p.strength, VibrationPulse(VibrationMoment::Fall).strength);
  }
}

}  // namespace
}  // namespace runnertest
