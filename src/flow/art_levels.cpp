#include "flow/art_levels.h"

std::string ArtLevelPath(int lv) { return "GameLv/NewGameLv_" + std::to_string(static_cast<long long>(lv) + 1); }

int ArtLevelWithin(int wanted, int count) {
  if (count < 1) return 0;
  // Wide, as the sum overflows an int for counts near its limit.
  const long long n = count;
  return static_cast<int>((wanted % n + n) % n);
}
