/*
 * Scales capsules, for the collider component and for other callers alike.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/collider_fields.h"

namespace sd {

ColliderShape ScaledCapsule(float radius, float height, Axis axis, Vector3 scale) {
  int a = static_cast<int>(axis);
  float along = std::fabs(scale[a]);
  // The other two axes: for a = 1 they are 2 and 0.
  float across = std::max(std::fabs(scale[(a + 1) % 3]), std::fabs(scale[(a + 2) % 3]));
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.axis = axis;
  s.radius = std::fabs(radius) * across;
  // Radius 0.5 and height 2 along y at scale (3, 1, 1) give radius 1.5 and height 3, just the two
  // caps.
  s.height = std::max(std::fabs(height) * along, 2 * s.radius);
  return s;
}

ColliderShape CapsuleCollider::WorldShape(Vector3 scale) const {
  return ScaledCapsule(radius, height, direction, scale);
}

SD_COMPONENT(CapsuleCollider) {
  ReflectColliderFields(t);
  t.Field("radius", &CapsuleCollider::radius);
  t.Field("height", &CapsuleCollider::height);
  t.Field("direction", &CapsuleCollider::direction);
}

}  // namespace sd
