#pragma once
// Marks geometry for the navigation-mesh bake: a box of `size` around `center`, in the
// object's own space. Walkable boxes give their upward faces to the mesh; blocking ones
// (walkable = false) only take space away from it. Read by tools/navbake; no run-time work.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sd {

// Owned by its object; only the bake reads it.
class NavWalkable : public Component {
 public:
  Vector3 center;
  Vector3 size = Vector3::one();
  bool walkable = true;
};

}  // namespace sd
