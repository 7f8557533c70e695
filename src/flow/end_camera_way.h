#pragma once
// The end camera's way from the play camera to the level's end camera pose. Straight, it
// crosses the finish line just over the gate while the camera turns to look back, and for a
// moment the gate fills the view; so the way bends up over whatever stands at the line.
#include <optional>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace sd {
class MeshRenderer;
}

// Over the finish line the camera passes at least this far above what the level draws there.
constexpr float kEndCameraClearance = 8;
// What stands within this distance of the finish line, along the course, is "there".
constexpr float kFinishLineDepth = 1;
// Pieces of curve per leg of the way, as the tween walks it.
constexpr int kEndCameraWayResolution = 10;

// Where the way from `from` to `to` crosses the finish line at `finishZ`: on the straight
// line between them, raised to kEndCameraClearance above the highest active mesh of `level`
// at the line. None when the line is not between them. `level` may be a detached template.
std::optional<sd::Vector3> EndCameraPassPoint(const sd::GameObject& level, sd::Vector3 from, sd::Vector3 to,
                                              float finishZ);

// The meshes of `level` drawn when it plays: enabled, and active below its root.
void DrawnMeshes(const sd::GameObject& level, std::vector<sd::MeshRenderer*>& out);
