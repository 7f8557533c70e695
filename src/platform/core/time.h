#pragma once
// Game time, read by everything; written only by the engine's frame loop.
#include <cstdint>

namespace sd {

class Time {
 public:
  static float deltaTime() { return delta_; }  // scaled frame step
  static float unscaledDeltaTime() { return unscaledDelta_; }
  static float time() { return static_cast<float>(time_); }  // scaled seconds since start
  static double timeAsDouble() { return time_; }
  static double unscaledTimeAsDouble() { return unscaledTime_; }
  static float fixedDeltaTime() { return kFixedStep; }
  static float timeScale() { return scale_; }
  static void SetTimeScale(float s) { scale_ = s > 0 && s < 1e6f ? s : 0; }  // NaN freezes, never poisons
  static uint64_t frameCount() { return frame_; }
  static int targetFrameRate() { return targetFps_; }
  static void SetTargetFrameRate(int fps) { targetFps_ = fps; }

  static constexpr float kFixedStep = 0.02f;

  // Engine only: begins a frame of `unscaled` seconds.
  static void BeginFrame(float unscaled);
  static void Reset();
  // Engine only: everything above, so that an engine made inside another hands the outer
  // one its clock back when it goes.
  struct Saved {
    float delta, unscaledDelta, scale;
    double time, unscaledTime;
    uint64_t frame;
    int targetFps;
  };
  static Saved Save() { return {delta_, unscaledDelta_, scale_, time_, unscaledTime_, frame_, targetFps_}; }
  static void Restore(const Saved& s);

 private:
  static inline float delta_ = 0, unscaledDelta_ = 0, scale_ = 1;
  static inline double time_ = 0, unscaledTime_ = 0;
  static inline uint64_t frame_ = 0;
  static inline int targetFps_ = -1;
};

}  // namespace sd
