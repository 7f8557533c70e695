#include "platform/core/time.h"

namespace sd {

void Time::BeginFrame(float unscaled) {
  unscaledDelta_ = unscaled;
  delta_ = unscaled * scale_;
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
}

}  // namespace sd
