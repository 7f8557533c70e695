/*
 * Plans the end camera's flight as a curve of offsets from the walking runner, then samples it.
 * Build must run first: it finds how high the camera has to pass over the finish line and stores
 * the poses that the sampling methods blend between. PositionAt adds the eased offset to the
 * runner's place, and RotationAt aims from there.
 */
#include "flow/end_camera_way.h"

#include <algorithm>
#include <vector>

#include "platform/render/mesh_renderer.h"

void DrawnMeshes(const sd::GameObject& level, std::vector<sd::MeshRenderer*>& out) {
  level.GetComponentsInChildren(out, true);
  // Active as the level will be: its own flags and its parents' below the level's root (a
  // template is a detached tree, active nowhere).
  std::erase_if(out, [&](const sd::MeshRenderer* r) {
    if (!r->enabled()) return true;
    for (const sd::GameObject* o = &r->gameObject(); o && o != &level; o = o->parent())
      if (!o->activeSelf()) return true;
    return false;
  });
}

namespace {

// The clamp lets callers pass shares outside 0 to 1, which hold at the ends; 0.25 gives about
// 0.16.
float Smooth(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}

}  // namespace

void EndCameraWay::Build(const sd::GameObject& level, float finishZ, sd::Vector3 cameraFrom,
                         sd::Quaternion rotationFrom, sd::Vector3 runnerFrom, sd::Vector3 spot,
                         sd::Vector3 endPosition, sd::Quaternion endRotation) {
  runnerFrom_ = runnerFrom;
  spot_ = spot;
  from_ = rotationFrom;
  end_ = endRotation;
  // Toward the road's middle, where there is room to the side of the runner.
  const float side = runnerFrom.x > spot.x ? -kEndCameraSwingSide : kEndCameraSwingSide;
  const sd::Vector3 start = cameraFrom - runnerFrom, finish = endPosition - spot;
  // At least as high as the higher end of the way, so the pass never dips below both ends.
  float top = runnerFrom.y + std::max(start.y, finish.y);
  std::vector<sd::MeshRenderer*> meshes;  // once a level, at its win: not a per-frame cost
  DrawnMeshes(level, meshes);
  for (const sd::MeshRenderer* m : meshes) {
    sd::Vector3 lo, hi;
    m->WorldBounds(lo, hi);
    // Bounding boxes that overlap the strip around the camera's crossing count. With the runner at
    // height 0, a gate reaching up to 6 raises the pass to 14.
    if (lo.z <= finishZ + kFinishLineDepth && hi.z >= finishZ - kFinishLineDepth &&
        lo.x <= runnerFrom.x + side + kEndCameraClearance && hi.x >= runnerFrom.x + side - kEndCameraClearance)
      top = std::max(top, hi.y + kEndCameraClearance);
  }
  passHeight_ = top - runnerFrom.y;
  const sd::Vector3 way[] = {start, {side, passHeight_, -kEndCameraSwingNear}, {side, passHeight_, kEndCameraSwingNear},
                             finish};
  offsets_.Build(way, kEndCameraWayResolution);
}

sd::Vector3 EndCameraWay::RunnerAt(float t) const {
  return sd::Vector3::LerpUnclamped(runnerFrom_, spot_, std::clamp(t, 0.0f, 1.0f));
}

sd::Vector3 EndCameraWay::PositionAt(float t) const { return RunnerAt(t) + offsets_.PointAt(Smooth(t)); }

sd::Quaternion EndCameraWay::RotationAt(float t) const {
  const sd::Vector3 eye = PositionAt(t);
  const sd::Vector3 look = RunnerAt(t) + sd::Vector3{0, kEndCameraLookHeight, 0} - eye;
  // With the eye almost on the look point there is no direction to look in, so the end pose stands
  // in.
  sd::Quaternion q = look.sqrMagnitude() > 1e-6f ? sd::Quaternion::LookRotation(look) : end_;
  q = sd::Quaternion::Slerp(from_, q, Smooth(t / kEndCameraTurnIn));
  // Zero weight up to t = 0.7, half at 0.85 and full at 1, so the walk finishes exactly in the end
  // pose.
  return sd::Quaternion::Slerp(q, end_, Smooth((t - (1 - kEndCameraSettle)) / kEndCameraSettle));
}
