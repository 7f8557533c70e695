#pragma once
// The won level: the counters advance, the end of the course is staged, the camera and the
// runner go to the photo spot beside the dancing star, and the capture screen opens.
#include <string>

#include "capture/camera_capture.h"
#include "flow/end_camera_way.h"
#include "flow/g_state.h"
#include "platform/core/routine.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

namespace sd {
class Camera;
}

class GameWin : public GState {
 public:
  sd::Tween m_moveTweener;       // the camera target's move to the end camera point, without a photo spot
  sd::Tween m_RorateTweener;     // the camera target's turn to it, without a photo spot
  sd::Tween m_CharaMoveTweener;  // the runner's walk to the photo spot, then the pause after it
  sd::Tween m_starAiTweener;     // the star's turn

  static constexpr float kWalkSeconds = 2.0f;
  static constexpr float kPoseDelay = 0.1f;

  // Stored "Level" + 1 and its art level are written (and forced to disk) at once; then the
  // 2 s walk. A missing level, runner or point skips the steps that need it.
  void Enter(GState* state) override;
  // Kills the pending walk, pause and turns: nothing of the sequence runs afterwards.
  void Exit(GState* state) override;
  // Moves the camera target along its way (end_camera_way.h) on game time during the walk.
  void Tick() override;
  std::string GetName() override { return GameStateName; }

  // Helpers for screenshots; the win sequence does not use them. Each writes the picture to
  // <data folder>/Screenshot.png.
  // The window's current image within `rect` (pixels, origin bottom left).
  CaptureResult CaptureScreenShot(sd::Rect rect);
  // `camera` rendered into a target of the rectangle's size, `rect` of it read back.
  CaptureResult CaptureCamera(sd::Camera* camera, sd::Rect rect);
  // Renders `camera` into a target, waits for the frame to be drawn, reads `rect` of the
  // window into a picture of the screen's width and half its height, shows the win screen
  // with it and ends the level through the level manager's GameWin().
  sd::Routine CaptureScreen(sd::Camera* camera, sd::Rect rect);
  // The file the helpers write.
  static std::string ScreenshotPath();

 private:
  EndCameraWay m_cameraWay;
  float m_walked = 0;           // seconds of game time into the walk
  bool m_cameraWalks = false;  // the camera target follows m_cameraWay
  void OnArrive();
  void OnPose();
};
