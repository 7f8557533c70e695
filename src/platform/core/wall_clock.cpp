#include "platform/core/wall_clock.h"

#include <cmath>

#include "platform/core/time.h"

namespace sd {

WallClock::TimePoint WallClock::Now() {
  if (!fixed_) return std::chrono::system_clock::now();
  // Whole milliseconds of game time: the same frame gives the same instant on any machine.
  const auto ms = static_cast<int64_t>(std::floor(Time::unscaledTimeAsDouble() * 1000.0));
  return TimePoint(std::chrono::seconds(start_)) + std::chrono::milliseconds(ms);
}

void WallClock::Fix(int64_t startSeconds) {
  fixed_ = true;
  start_ = startSeconds;
}

void WallClock::Release() { fixed_ = false; }

int64_t WallClock::SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace sd
