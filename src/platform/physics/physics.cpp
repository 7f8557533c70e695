/*
 * Forwards each query to the current engine's physics system. Without one, Raycast returns false
 * and leaves `hit` untouched, OverlapSphere empties `out` and returns 0, and SyncTransforms does
 * nothing.
 */
#include "platform/physics/physics.h"

#include "platform/physics/physics_system.h"

namespace sd {

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, QueryTriggers triggers) {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s && s->Raycast(origin, direction, hit, maxDistance, triggers);
}

size_t Physics::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, QueryTriggers triggers) {
  out.clear();
  PhysicsSystem* s = PhysicsSystem::Current();
  return s ? s->OverlapSphere(center, radius, out, triggers) : 0;
}

void Physics::SyncTransforms() {
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->SyncTransforms();
}

}  // namespace sd
