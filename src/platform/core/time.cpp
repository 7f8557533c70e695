/*
 * Advances one process-wide clock a frame at a time and keeps the named holds that stop it.
 * Unscaled time runs on through a hold, while scaled time stands still.
 */
#include "platform/core/time.h"

#include <algorithm>

namespace sd {

void Time::BeginFrame(float unscaled) {
  // A broken step (NaN, infinite, negative) would poison game time for good.
  if (!(unscaled >= 0) || unscaled > 1e6f) unscaled = 0;
  unscaledDelta_ = unscaled;
  // The scale is read once per frame: a step of 0.02 at scale 0.5 adds 0.01 to time_, and under a
  // hold 0.
  delta_ = unscaled * timeScale();
  time_ += delta_;
  unscaledTime_ += unscaled;
  ++frame_;
}

void Time::Reset() {
  delta_ = unscaledDelta_ = 0;
  scale_ = 1;
  time_ = unscaledTime_ = 0;
  frame_ = 0;
  targetFps_ = -1;
  holds_.clear();
}

void Time::Hold(std::string_view who) {
  if (!IsHeldBy(who)) holds_.emplace_back(who);
}

void Time::Release(std::string_view who) {
  auto it = std::find(holds_.begin(), holds_.end(), who);
  if (it != holds_.end()) holds_.erase(it);
}

bool Time::IsHeldBy(std::string_view who) {
  return std::find(holds_.begin(), holds_.end(), who) != holds_.end();
}

void Time::Restore(const Saved& s) {
  delta_ = s.delta;
  unscaledDelta_ = s.unscaledDelta;
  scale_ = s.scale;
  time_ = s.time;
  unscaledTime_ = s.unscaledTime;
  frame_ = s.frame;
  targetFps_ = s.targetFps;
  holds_ = s.holds;
}

}  // namespace sd
