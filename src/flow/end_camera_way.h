#pragma once
// The end camera's way while the runner walks from the finish line to the photo spot. Sent
// straight at the end pose and turned by its angles, it swung round beside the gate post
// and looked at the wall and the sea for a second; so it keeps its place relative to the
// runner instead, goes from behind over to the front high above the line and off to the
// road's middle side (straight over the runner the view would spin), and looks at the
// runner all along, settling into the level's end pose as the runner arrives.
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/tween/catmull_rom_path.h"

namespace sd {
class MeshRenderer;
}

// Over the finish line the camera passes at least this far above what the level draws there.
constexpr float kEndCameraClearance = 8;
// What stands within this distance of the finish line, along the course, is "there".
constexpr float kFinishLineDepth = 1;
// Pieces of curve per leg of the way.
constexpr int kEndCameraWayResolution = 10;
// High over the line the camera is this far to the side of the runner and this far behind,
// then in front of it.
constexpr float kEndCameraSwingSide = 2.5f;
constexpr float kEndCameraSwingNear = 2;
// What the camera looks at: the runner's chest, this far over its feet.
constexpr float kEndCameraLookHeight = 1;
// Shares of the walk over which the view turns from the play camera's to the runner, and at
// the end into the level's end pose.
constexpr float kEndCameraTurnIn = 0.2f, kEndCameraSettle = 0.3f;

class EndCameraWay {
 public:
  // Made once, at the win (it allocates). `level` gives the meshes at the finish line at
  // `finishZ`; the camera target's pose and the runner's position are those at the win; the
  // runner walks in a straight line at even speed to `spot`, where the camera ends in the
  // end pose. `level` may be a detached template.
  void Build(const sd::GameObject& level, float finishZ, sd::Vector3 cameraFrom, sd::Quaternion rotationFrom,
             sd::Vector3 runnerFrom, sd::Vector3 spot, sd::Vector3 endPosition, sd::Quaternion endRotation);

  // `t` the share of the walk, 0 to 1 (clamped). Allocate nothing.
  sd::Vector3 RunnerAt(float t) const;
  sd::Vector3 PositionAt(float t) const;
  sd::Quaternion RotationAt(float t) const;

  // The height above the runner's feet the way passes the line at (for tests and the rule).
  float passHeight() const { return passHeight_; }

 private:
  sd::CatmullRomPath offsets_;  // the camera's place relative to the runner
  sd::Vector3 runnerFrom_, spot_;
  sd::Quaternion from_, end_;
  float passHeight_ = 0;
};

// The meshes of `level` drawn when it plays: enabled, and active below its root.
void DrawnMeshes(const sd::GameObject& level, std::vector<sd::MeshRenderer*>& out);
