#pragma once
// The stored count of levels completed, as the game plays it: a hand-edited negative count
// reads as none done (else the label says "Level -2" and play counts on from there).
#include "data/stored_keys.h"
#include "platform/core/stored_settings.h"

inline int StoredLevel() {
  const int level = sd::StoredSettings::GetInt(StoredKeys::Level, StoredKeys::LevelDefault);
  return level < 0 ? StoredKeys::LevelDefault : level;
}
