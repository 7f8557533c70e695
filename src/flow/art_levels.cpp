#include "flow/art_levels.h"

std::string ArtLevelPath(int lv) { return "GameLv/NewGameLv_" + std::to_string(static_cast<long long>(lv) + 1); }

int ArtLevelWithin(int wanted, int count) {
  if (count < 1) return 0;
  return ((wanted % count) + count) % count;
}
