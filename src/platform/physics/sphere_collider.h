#pragma once
// A sphere of `radius` around `center`; the largest axis of the object's scale applies.
#include "platform/physics/collider.h"

namespace sd {

// Owned by its object.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  ColliderShape WorldShape(Vector3 scale) const override;
};

}  // namespace sd
