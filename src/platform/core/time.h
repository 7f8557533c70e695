#pragma once
// Game time, read by everything; written only by the engine's frame loop.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sd {

class Time {
 public:
  static float deltaTime() { return delta_; }  // scaled frame step
  static float unscaledDeltaTime() { return unscaledDelta_; }
  static float time() { return static_cast<float>(time_); }  // scaled seconds since start
  static double timeAsDouble() { return time_; }
  static double unscaledTimeAsDouble() { return unscaledTime_; }
  static float fixedDeltaTime() { return kFixedStep; }
  // The scale game time runs at: 0 while any hold is taken, else the set scale.
  static float timeScale() { return holds_.empty() ? scale_ : 0; }
  static void SetTimeScale(float s) { scale_ = s > 0 && s < 1e6f ? s : 0; }  // NaN freezes, never poisons

  // Holds stop game time for a reason that is on screen (a menu, the debug screen, an ad).
  // Each holder takes its own hold by name and gives it back when it goes; time runs again
  // only when no hold is left, so one screen's close never starts time another still stops.
  // Taking a hold already taken, or giving back one not taken, changes nothing. The set
  // scale is kept across holds. Names are copied; at most a few are held at once.
  static void Hold(std::string_view who);
  static void Release(std::string_view who);
  static bool IsHeld() { return !holds_.empty(); }
  static bool IsHeldBy(std::string_view who);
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
    std::vector<std::string> holds;
  };
  static Saved Save() { return {delta_, unscaledDelta_, scale_, time_, unscaledTime_, frame_, targetFps_, holds_}; }
  static void Restore(const Saved& s);

 private:
  static inline float delta_ = 0, unscaledDelta_ = 0, scale_ = 1;
  static inline double time_ = 0, unscaledTime_ = 0;
  static inline uint64_t frame_ = 0;
  static inline int targetFps_ = -1;
  static inline std::vector<std::string> holds_;
};

}  // namespace sd
