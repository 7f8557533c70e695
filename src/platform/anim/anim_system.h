#pragma once
// The engine system that advances the animators in the frame's animator step.
#include "platform/core/engine.h"

namespace sd {

// Advances every enabled animator active in the hierarchy of `world` by the frame's scaled
// time step, so a time scale of 0 freezes them all. Created by the app for every engine.
class AnimSystem : public EngineSystem {
 public:
  explicit AnimSystem(World* world) : world_(world) {}
  void OnAnimators(float dt) override;

 private:
  World* world_;
};

}  // namespace sd
