#pragma once
// Queries against the colliders of the current engine's physics world. The world holds the
// poses of the last fixed step (and of character moves since); SyncTransforms brings every
// collider to its object's pose first when a query must see moves made this frame.
#include <limits>
#include <vector>

#include "platform/core/math.h"

namespace sd {

class Collider;

// Whether a query sees trigger volumes.
enum class QueryTriggers { Collide, Ignore };

// The closest hit of a ray. `collider` is valid until the collider is destroyed.
struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0;
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Casts a ray from `origin` along `direction` (any length but zero) up to `maxDistance`;
  // true with the closest hit in `hit` (when given). False without a physics system.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit = nullptr, float maxDistance = kInfinity,
                      QueryTriggers triggers = QueryTriggers::Collide);
  // Replaces `out` with the colliders overlapping the sphere; returns their number.
  static size_t OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out,
                              QueryTriggers triggers = QueryTriggers::Collide);
  // Moves every collider to its object's current pose (each fixed step does this itself).
  static void SyncTransforms();
};

}  // namespace sd
