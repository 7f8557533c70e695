#pragma once
// A capsule along one of the object's local axes: `height` end to end, caps included.
#include "platform/physics/collider.h"

namespace sd {

// Owned by its object.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;       // never shorter than the two caps (2 × radius)
  Axis direction = Axis::Y;  // the local axis the capsule runs along
  ColliderShape WorldShape(Vector3 scale) const override;
};

// The capsule of `radius` and `height` along `axis`, scaled the way a capsule collider is:
// the height by the axis's scale, the radius by the larger of the two others.
ColliderShape ScaledCapsule(float radius, float height, Axis axis, Vector3 scale);

}  // namespace sd
