#pragma once
// Where a UI element is in the world, for the walk that draws and hit tests.
#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace sd {

// A world pose built on the way down the tree, the same values Transform derives (position,
// rotation, lossy scale) at one step per level instead of a walk to the root per query.
// Most UI is never turned, so unturned levels skip the rotation arithmetic.
struct UIPose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::one();
  bool rotated = false;  // rotation is not the identity

  static UIPose Of(const Transform& t) {
    Quaternion q = t.rotation();
    return {t.position(), q, t.lossyScale(), !IsIdentity(q)};
  }
  UIPose Child(const Transform& t) const {
    Quaternion local = t.localRotation();
    UIPose c{Apply(t.localPosition()), rotation, Vector3::Scale(scale, t.localScale()), rotated};
    if (!IsIdentity(local)) {
      c.rotation = (rotation * local).normalized();
      c.rotated = true;
    }
    return c;
  }
  Vector3 Apply(Vector3 local) const {
    Vector3 s = Vector3::Scale(scale, local);
    return position + (rotated ? rotation * s : s);
  }
  static bool IsIdentity(const Quaternion& q) { return q.x == 0 && q.y == 0 && q.z == 0; }
  // A screen point (on the plane z = 0) in this pose's local x, y.
  Vector2 InverseApply(Vector2 p) const;
};

}  // namespace sd
