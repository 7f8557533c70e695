/*
 * Keeps a process-wide stack of back-ends, hands out its top one through Get(), or a shared
 * do-nothing one while the stack is empty, and supplies the limiting of a pulse.
 */
#include "platform/input/haptics.h"

#include <cmath>

#include "platform/core/install_stack.h"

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
// Built on first use, so a back-end installed from another file's static initializer already finds
// the stack ready.
InstallStack<Haptics>& Installed() {
  static InstallStack<Haptics> installed;
  return installed;
}

}  // namespace

Haptics& Haptics::Get() { return Installed().top() ? *Installed().top() : None(); }

void Haptics::Install(Haptics* haptics) { Installed().Push(haptics); }

void Haptics::Uninstall(Haptics* haptics) { Installed().Remove(haptics); }

HapticPulse Clamped(HapticPulse pulse) {
  // NaN reads as no strength at all rather than full power.
  pulse.strength = std::isnan(pulse.strength) ? 0.0f : std::clamp(pulse.strength, 0.0f, 1.0f);
  pulse.millis = std::min(pulse.millis, Haptics::kMaxPulseMillis);
  return pulse;
}

}  // namespace sd
