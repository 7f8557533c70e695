/*
 * Draws integers and floats from one shared engine that starts from a fixed seed, so runs repeat
 * until it is reseeded.
 */
#include "platform/core/random.h"

namespace sd {

std::mt19937& Random::gen() {
  static std::mt19937 g(12345u);
  return g;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps every value equally likely.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  // With a span of 10, 2^32 leaves remainder 6, so the six highest draws are rejected.
  uint64_t r;
  do r = gen()();
  while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::Range(float min, float max) {
  double t = static_cast<double>(gen()()) / 4294967295.0;  // [0, 1] inclusive
  return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

}  // namespace sd
