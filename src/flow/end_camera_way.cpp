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

std::optional<sd::Vector3> EndCameraPassPoint(const sd::GameObject& level, sd::Vector3 from, sd::Vector3 to,
                                              float finishZ) {
  if (!(from.z < finishZ && finishZ < to.z) && !(to.z < finishZ && finishZ < from.z)) return std::nullopt;
  const float t = (finishZ - from.z) / (to.z - from.z);
  sd::Vector3 pass = sd::Vector3::LerpUnclamped(from, to, t);
  std::vector<sd::MeshRenderer*> meshes;  // once a level, at its win: not a per-frame cost
  DrawnMeshes(level, meshes);
  for (const sd::MeshRenderer* m : meshes) {
    sd::Vector3 lo, hi;
    m->WorldBounds(lo, hi);
    const bool atTheLine = lo.z <= finishZ + kFinishLineDepth && hi.z >= finishZ - kFinishLineDepth;
    const bool under = lo.x <= pass.x + kEndCameraClearance && hi.x >= pass.x - kEndCameraClearance;
    if (atTheLine && under) pass.y = std::max(pass.y, hi.y + kEndCameraClearance);
  }
  return pass;
}
