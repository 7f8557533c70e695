#pragma once
// Puts the runner straight into a state its own rules would take frames to reach, so that a
// test starts from there. Only tests write the runner's state from outside.
#include "player/charactor_controller.h"

namespace test {

class RunnerStage {
 public:
  explicit RunnerStage(CharactorController& runner) : r_(runner) {}

  RunnerStage& moveType(MoveType v) { return Set(r_.m_moveType, v); }
  RunnerStage& playerType(PlayerType v) { return Set(r_.m_cPlayerType, v); }
  RunnerStage& buffType(PlayerBuffType v) { return Set(r_.m_PlayerBuffType, v); }
  RunnerStage& fallPlaying(bool v) { return Set(r_.m_isDown, v); }
  RunnerStage& road(int32_t v) { return Set(r_.m_cRoadId, v); }
  RunnerStage& grabs(int32_t v) { return Set(r_.m_iTriggleCount, v); }
  RunnerStage& dead(bool v) { return Set(r_.isDead, v); }
  RunnerStage& firstTouchDone(bool v) { return Set(r_.isNotFirstTouch, v); }
  RunnerStage& inObstacle(bool v) { return Set(r_.m_AbsetisActive, v); }
  RunnerStage& slowTimeLeft(float v) { return Set(r_.m_durTime, v); }
  RunnerStage& speed(float v) { return Set(r_.m_Speed, v); }
  RunnerStage& riding(bool v) { return Set(r_.isFollowTool, v); }
  RunnerStage& gliding(bool v) { return Set(r_.IsGliderFly, v); }
  RunnerStage& pickupTimeLeft(float v) { return Set(r_.m_ItemDurTime, v); }
  // The step tween the runner owns: a test hands it one or kills the running one.
  sd::Tween& jumpTween() { return r_.m_kJumpFlyTween; }

 private:
  template <class T>
  RunnerStage& Set(T& field, T v) {
    field = v;
    return *this;
  }
  CharactorController& r_;
};

}  // namespace test
