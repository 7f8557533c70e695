/*
 * Turns a box collider into a scaled shape and registers its fields.
 */
#include "platform/physics/box_collider.h"

#include <cmath>

#include "platform/physics/collider_fields.h"

namespace sd {

ColliderShape BoxCollider::WorldShape(Vector3 scale) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  // Mirroring scales count by size: size 2 at scale -3 gives 3.
  s.halfExtents = {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
                   std::fabs(size.z * scale.z) * 0.5f};
  return s;
}

SD_COMPONENT(BoxCollider) {
  ReflectColliderFields(t);
  t.Field("size", &BoxCollider::size);
}

}  // namespace sd
