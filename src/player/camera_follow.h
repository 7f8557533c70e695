#pragma once
// The game camera's offset from its parent (the camera target that follows the runner):
// 1 s tweens of local position and rotation whenever the runner's situation changes.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"

// On the game camera's object, which is a child of the camera target.
class CameraFollow : public sd::Component {
 public:
  sd::Vector3 m_chaseCameraOffset{2, 0, -3};  // move type 1: chased
  sd::Vector3 m_chaseCameraROffset{1, 0, 0};
  sd::Vector3 m_FlyBuffCameraOffset{2, 0, -4};  // move type 2: gliding
  sd::Vector3 m_FlyBuffCameraROffset{3, 0, 0};
  sd::Vector3 m_JumpToolCameraOffser{0, 0, -4};  // move type 3: riding a fly tool
  sd::Vector3 m_JumpToolCameraROffser{0, 0, 0};
  sd::Ref<sd::GameObject> m_tCameraTaget;  // read by nothing
  int32_t m_iMoveType = -1;                // type of the current or last move; -1 after a reset

  // Heads for the offsets of `moveType` (0 normal, 1 chased, 2 gliding, 3 fly tool, any
  // other value like 0) from where the camera is; a repeat of the current type does nothing.
  void SetCameraPosMove(int moveType);
  // Back to zero offset and rotation at once, any move stopped, type -1.
  void ResetCameraState();

  // The running tweens, for tests and the debug screen.
  const sd::Tween& positionTween() const { return m_PosMoveTweener; }
  const sd::Tween& rotationTween() const { return m_RoratMoveTweenr; }

 private:
  void ResetTweener();
  sd::Tween m_PosMoveTweener;
  sd::Tween m_RoratMoveTweenr;
};
