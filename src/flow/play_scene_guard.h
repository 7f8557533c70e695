#pragma once
// Added by the application: a play scene whose level manager has no state machine beside
// it (GameControlManager) starts no level, and a run would wait for nothing, an --autoplay
// run until it is killed. Seen at the end of the frame the level manager first stands
// in: one error line, and the run ends with exit code 1.
#include "platform/core/engine.h"

class PlaySceneGuard final : public sd::EngineSystem {
 public:
  void OnFrameEnd() override;

 private:
  bool checked_ = false;
};
