#pragma once
// Receives the animation events of one character model's clips and passes them to the
// runner, but only while this model is the one shown: all models play the same clips.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

// On each character model's object, next to its animator.
class CharactorAnimationEvent : public sd::Component {
 public:
  void OnGameStart_End();        // end of the level-start clip: back to idle
  void OnJumpStartMoveEvent();   // nothing beyond the identity test
  void OnStandUpFinish();        // the fall is over: input unlocked
  void OnShowRightFootEffect();  // footprints, while slowed by oil
  void OnShowLeftFootEffect();
  void StartCameraCapture() {}  // placed on the photo clip; nothing to do

  // Finds the model's "Mesh" child again.
  void OnEnable() override;

 private:
  // The runner, when this model is its current one.
  class CharactorController* CurrentRunner() const;
  sd::Ref<sd::GameObject> m_meshObj;
};
