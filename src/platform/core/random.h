#pragma once
// The one shared, seedable generator of the game. Portable: the same seed gives the
// same draws on every platform (no std distributions).
#include <cstdint>
#include <random>

namespace sd {

class Random {
 public:
  static void Seed(uint32_t seed) { gen().seed(seed); }
  // Uniform int in [min, max); min when max <= min.
  static int Range(int min, int max);
  // Uniform float in [min, max], both ends included.
  static float Range(float min, float max);
  static float value() { return Range(0.0f, 1.0f); }
  // The generator as it stands, and putting one back (an engine inside another engine).
  static std::mt19937 state() { return gen(); }
  static void SetState(const std::mt19937& g) { gen() = g; }

 private:
  static std::mt19937& gen();
};

}  // namespace sd
