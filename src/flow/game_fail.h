#pragma once
// The lost level: the guards waiting to strike do, and a moment later the fail screen opens.
#include "flow/g_state.h"
#include "platform/tween/tween.h"

class GameFail : public GState {
 public:
  sd::Tween m_moveTweener;  // the pause before the fail screen

  static constexpr float kFailScreenDelay = 1.0f;

  // A failed jump (the runner is alive) ends the level at once; a catch lets the waiting
  // guards strike and ends it 1 s later.
  void Enter(GState* state) override;
  // Kills the pending pause: the fail screen does not open.
  void Exit(GState* state) override;
  void Tick() override {}
  std::string GetName() override { return GameStateName; }

 private:
  void EndLevel();
};
