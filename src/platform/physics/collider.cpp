/*
 * Ties a collider's life to the physics world: enabling registers it with the current engine's
 * system, disabling removes it and sends trigger exits, and destruction removes it without sending
 * them. Outside the world attachedBody gives nullptr.
 */
#include "platform/physics/collider.h"

#include "platform/physics/bullet_world.h"
#include "platform/physics/physics_system.h"

namespace sd {

Collider::Collider() {
  static uint64_t next = 1;
  serial_ = next++;
}

Collider::~Collider() {
  // Destroyed without being disabled first (a detached tree): leave quietly.
  if (system_) system_->Unregister(*this, false);
}

GameObject* Collider::attachedBody() const {
  if (!body_ || !system_) return nullptr;
  return body_->bodyObject.get();
}

void Collider::OnEnable() {
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->Register(*this);
}

void Collider::OnDisable() {
  if (system_) system_->Unregister(*this, true);
}

}  // namespace sd
