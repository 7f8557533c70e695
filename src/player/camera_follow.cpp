/*
 * Moves the camera between fixed local offsets, one per move type, with a position and a rotation
 * tween started as a pair. The stored move type filters out repeated requests, and both tween
 * handles are dropped before new ones are made.
 */
#include "player/camera_follow.h"

#include "platform/core/reflection.h"
#include "platform/tween/tweens.h"

SD_COMPONENT(CameraFollow) {
  t.Field("m_chaseCameraOffset", &CameraFollow::m_chaseCameraOffset);
  t.Field("m_chaseCameraROffset", &CameraFollow::m_chaseCameraROffset);
  t.Field("m_FlyBuffCameraOffset", &CameraFollow::m_FlyBuffCameraOffset);
  t.Field("m_FlyBuffCameraROffset", &CameraFollow::m_FlyBuffCameraROffset);
  t.Field("m_JumpToolCameraOffser", &CameraFollow::m_JumpToolCameraOffser);
  t.Field("m_JumpToolCameraROffser", &CameraFollow::m_JumpToolCameraROffser);
  t.Field("m_tCameraTaget", &CameraFollow::m_tCameraTaget);
  t.Field("m_iMoveType", &CameraFollow::m_iMoveType);
  t.Method("SetCameraPosMove", &CameraFollow::SetCameraPosMove);
  t.Method("ResetCameraState", &CameraFollow::ResetCameraState);
}

void CameraFollow::SetCameraPosMove(int moveType) {
  // Holds after the move has finished too. A reset stores -1, so a following request for type 0 or
  // above gets through.
  if (moveType == m_iMoveType) return;
  sd::Vector3 offset, euler;
  switch (moveType) {
    case 1:
      offset = m_chaseCameraOffset, euler = m_chaseCameraROffset;
      break;
    case 2:
      offset = m_FlyBuffCameraOffset, euler = m_FlyBuffCameraROffset;
      break;
    case 3:
      offset = m_JumpToolCameraOffser, euler = m_JumpToolCameraROffser;
      break;
    default:
      break;  // normal running: no offset at all
  }
  // The old pair has to stop first, or two tweens would drive the same position and rotation.
  // Going from type 1 to 2 halfway starts from the half-moved pose.
  ResetTweener();
  m_iMoveType = moveType;
  sd::GameObject* self = &gameObject();
  m_PosMoveTweener = sd::Tweens::LocalMoveTo(self, offset, 1.0f).SetEase(sd::Ease::Flash);
  m_RoratMoveTweenr = sd::Tweens::LocalRotateTo(self, euler, 1.0f).SetEase(sd::Ease::Flash);
}

void CameraFollow::ResetCameraState() {
  m_iMoveType = -1;
  transform().SetLocalPosition(sd::Vector3::zero());
  transform().SetLocalEulerAngles(sd::Vector3::zero());
  ResetTweener();
}

void CameraFollow::ResetTweener() {
  // Empty handles are skipped, so this can be called with no move started.
  for (sd::Tween* t : {&m_PosMoveTweener, &m_RoratMoveTweenr}) {
    if (t->empty()) continue;
    t->Kill();
    t->reset();
  }
}
