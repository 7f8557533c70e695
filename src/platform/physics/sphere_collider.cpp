/*
 * Scales the radius by the largest absolute axis, so the shape stays a sphere and mirroring is
 * harmless: radius 0.5 at scale (1, -3, 2) gives 1.5.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/collider_fields.h"

namespace sd {

ColliderShape SphereCollider::WorldShape(Vector3 scale) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  float k = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  s.radius = std::fabs(radius) * k;
  return s;
}

SD_COMPONENT(SphereCollider) {
  ReflectColliderFields(t);
  t.Field("radius", &SphereCollider::radius);
}

}  // namespace sd
