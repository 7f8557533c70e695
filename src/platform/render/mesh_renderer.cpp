#include "platform/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/render/live_list.h"
#include "platform/render/texture_cache.h"

namespace sd {

SD_COMPONENT(MeshRenderer) {
  t.Field("mesh", &MeshRenderer::mesh);
  t.Field("color", &MeshRenderer::color);
  t.Field("texture", &MeshRenderer::texture);
  t.Field("tiling", &MeshRenderer::tiling);
  t.Field("lit", &MeshRenderer::lit);
  t.Field("castBlobShadow", &MeshRenderer::castBlobShadow);
}

void MeshRenderer::Awake() {
  if (!texture.empty() && !texture_) SetTexturePath(texture);
}

void MeshRenderer::SetTexturePath(const std::string& path) {
  texture = path;
  texture_.reset();
  if (path.empty()) return;
  auto loaded = TextureCache::Get(path);
  texture_ = std::move(loaded.value);
  if (!loaded.ok())
    Log::Errorf("MeshRenderer on \"{}\": texture not loaded, drawn in its colour: {}", gameObject().name(),
                loaded.error);
}

void MeshRenderer::OnEnable() { LiveList<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { LiveList<MeshRenderer>::Remove(this); }

void MeshRenderer::WorldBounds(Vector3& min, Vector3& max) const {
  const WorldPose& p = worldPose();
  min = p.min;
  max = p.max;
}

const MeshRenderer::WorldPose& MeshRenderer::worldPose() const {
  // Stamps only grow, so the greatest one along the chain moves whenever any pose in it does.
  uint64_t stamp = 0;
  for (const Transform* t = &transform(); t; t = t->parent()) stamp = std::max(stamp, t->changeStamp());
  const uint64_t structure = GameObject::structureStamp();
  if (poseValid_ && stamp == poseStamp_ && structure == poseStructure_ && mesh == poseMesh_) return pose_;
  poseValid_ = true;
  poseStamp_ = stamp;
  poseStructure_ = structure;
  poseMesh_ = mesh;

  // Local bounds of the primitive (see mesh_data.h), turned into world space corner by corner.
  Vector3 lo{-0.5f, -0.5f, -0.5f}, hi{0.5f, 0.5f, 0.5f};
  switch (mesh) {
    case PrimitiveMesh::Capsule:
    case PrimitiveMesh::Cylinder:
      lo.y = -1;
      hi.y = 1;
      break;
    case PrimitiveMesh::Plane:
      lo.y = hi.y = 0;
      break;
    case PrimitiveMesh::Quad:
      lo.z = hi.z = 0;
      break;
    default:
      break;
  }
  const glm::mat4 m = transform().localToWorldMatrix();
  pose_.model = m;
  // The inverse transpose up to a positive factor (the shader normalizes): the cofactors, which
  // stay finite for a mesh flattened to a sheet, where the inverse does not exist.
  const glm::vec3 c0(m[0]), c1(m[1]), c2(m[2]);
  const float side = glm::dot(c0, glm::cross(c1, c2)) < 0 ? -1.0f : 1.0f;
  pose_.normal = glm::mat3(glm::cross(c1, c2), glm::cross(c2, c0), glm::cross(c0, c1)) * side;
  Vector3 min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
  for (int i = 0; i < 8; ++i) {
    glm::vec4 c{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z, 1};
    glm::vec4 w = m * c;
    min = {std::fmin(min.x, w.x), std::fmin(min.y, w.y), std::fmin(min.z, w.z)};
    max = {std::fmax(max.x, w.x), std::fmax(max.y, w.y), std::fmax(max.z, w.z)};
  }
  pose_.min = min;
  pose_.max = max;
  return pose_;
}

}  // namespace sd
