#pragma once
// Draws one primitive mesh at its object's transform with a per-object material.
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/mesh_data.h"
#include "platform/render/texture.h"

namespace sd {

// Owned by its object; drawn while active and enabled. Fields as content names them:
//   mesh ("Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"; sizes in mesh_data.h),
//   color, texture (a PNG path below content/, e.g. "sprites/road.png"; empty = colour only),
//   tiling (texture repeats across each face), lit (false = flat colour, still fogged),
//   castBlobShadow (a soft dark disc on the ground under the mesh).
class MeshRenderer : public Component {
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Color color = Color::white();
  std::string texture;
  Vector2 tiling{1, 1};
  bool lit = true;
  bool castBlobShadow = false;

  // The picture drawn on the mesh: loaded from `texture` when the renderer wakes, or set here
  // (for example a captured photo). nullptr = colour only.
  const std::shared_ptr<Texture>& textureAsset() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
  // Loads `path` below content/ (one error line and colour only when it cannot be loaded).
  void SetTexturePath(const std::string& path);

  // World-space bounds of the mesh (axis aligned), from the object's transform.
  void WorldBounds(Vector3& min, Vector3& max) const;

  // Where the mesh is in the world, as the renderer draws it: kept between calls until a
  // transform along the parent chain, the hierarchy or the mesh kind changes, so that a
  // still object costs nothing per frame. The reference is valid until the next call.
  struct WorldPose {
    glm::mat4 model;
    glm::mat3 normal;  // the model's upper 3 x 3 inverse transposed, times a positive factor
    Vector3 min, max;  // as WorldBounds
  };
  const WorldPose& worldPose() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Texture> texture_;
  mutable WorldPose pose_{};
  mutable uint64_t poseStamp_ = 0, poseStructure_ = 0;
  mutable PrimitiveMesh poseMesh_ = PrimitiveMesh::Box;
  mutable bool poseValid_ = false;
};

}  // namespace sd
