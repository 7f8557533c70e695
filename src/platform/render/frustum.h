#pragma once
// The six planes of a camera's view volume, for skipping what it cannot see.
#include <array>
#include <cmath>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/core/math.h"

namespace sd {

// A value type; the planes point inwards and are not normalised (the tests only need signs).
struct Frustum {
  std::array<glm::vec4, 6> planes{};

  // From a world-to-clip matrix (projection * view), in GL's clip convention.
  static Frustum FromViewProjection(const glm::mat4& m) {
    // Rows of m: a point is inside when -w <= x, y, z <= w.
    const glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]}, r1{m[0][1], m[1][1], m[2][1], m[3][1]},
        r2{m[0][2], m[1][2], m[2][2], m[3][2]}, r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    return {{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2}};
  }

  // False only when the axis-aligned box lies wholly outside one plane: a box across an edge
  // or a corner of the view counts as seen, so nothing that shows a pixel is ever skipped.
  bool Touches(const Vector3& min, const Vector3& max) const {
    const glm::vec3 c{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f, (min.z + max.z) * 0.5f};
    const glm::vec3 e{(max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f, (max.z - min.z) * 0.5f};
    for (const glm::vec4& p : planes) {
      const float reach = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
      if (p.x * c.x + p.y * c.y + p.z * c.z + p.w + reach < 0) return false;
    }
    return true;
  }
};

}  // namespace sd
