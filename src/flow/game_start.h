#pragma once
// The level-start state: drives the level manager through a level's set-up.
#include "flow/g_state.h"

class GameStart : public GState {
 public:
  // The level start, step by step (a no-op without a level manager).
  void Enter(GState* state) override;
  // Kills the level manager's run-in and camera-target tweens.
  void Exit(GState* state) override;
  void Tick() override {}
  std::string GetName() override { return GameStateName; }
};
