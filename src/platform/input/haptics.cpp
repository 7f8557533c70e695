#include "platform/input/haptics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sd {

namespace {

class NoHaptics final : public Haptics {
 public:
  bool Rumble(HapticPulse) override { return false; }
};

NoHaptics& None() {
  static NoHaptics none;
  return none;
}
std::vector<Haptics*>& Installed() {
  static std::vector<Haptics*> installed;
  return installed;
}

}  // namespace

Haptics& Haptics::Get() { return Installed().empty() ? None() : *Installed().back(); }

void Haptics::Install(Haptics* haptics) {
  if (haptics) Installed().push_back(haptics);
}

void Haptics::Uninstall(Haptics* haptics) {
  auto& all = Installed();
  auto it = std::find(all.rbegin(), all.rend(), haptics);
  if (it != all.rend()) all.erase(std::next(it).base());
}

HapticPulse Clamped(HapticPulse pulse) {
  // NaN reads as no strength at all rather than full power.
  pulse.strength = std::isnan(pulse.strength) ? 0.0f : std::clamp(pulse.strength, 0.0f, 1.0f);
  pulse.millis = std::min(pulse.millis, Haptics::kMaxPulseMillis);
  return pulse;
}

}  // namespace sd
