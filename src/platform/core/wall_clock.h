#pragma once
// The date and time of day as the game reads it (login marks and the like). Normally the
// system clock. A reproducible run fixes the second it starts at and lets it advance with
// the frame loop's unscaled time instead, so that a replay reads the very dates of the run
// it replays, however long after and however fast it runs.
#include <chrono>
#include <cstdint>

namespace sd {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // The system clock, or the fixed start plus the unscaled game time since the engine began.
  static TimePoint Now();
  // From now on Now() counts from `startSeconds` (whole seconds since 1970-01-01 UTC).
  // Main thread only; the engine restores the previous setting when it goes.
  static void Fix(int64_t startSeconds);
  static void Release();
  static bool fixed() { return fixed_; }
  // The fixed start; -1 when the clock is not fixed.
  static int64_t startSeconds() { return fixed_ ? start_ : -1; }
  // The system clock's current second, for a run that fixes its start at "now".
  static int64_t SystemSeconds();

 private:
  static inline bool fixed_ = false;
  static inline int64_t start_ = 0;
};

}  // namespace sd
