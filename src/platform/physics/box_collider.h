#pragma once
// A box: `size` along the object's local axes, centred on `center`.
#include "platform/physics/collider.h"

namespace sd {

// Owned by its object.
class BoxCollider : public Collider {
 public:
  Vector3 size = Vector3::one();  // full edge lengths before the object's scale
  ColliderShape WorldShape(Vector3 scale) const override;
};

}  // namespace sd
