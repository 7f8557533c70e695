#pragma once
// Puts the level manager straight into a state its own rules would take a level start or a
// whole level to reach, so that a test starts from there. Only tests write it from outside.
#include "flow/game_tack_manager.h"

namespace test {

class LevelStage {
 public:
  static GameTackManagerState& state(GameTackManager& level) { return level.state_; }
};

}  // namespace test
