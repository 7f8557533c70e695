/*
 * Switching the component on or off raises the body epoch, so colliders search for their moving
 * body again.
 */
#include "platform/physics/kinematic_body.h"

#include "platform/core/reflection.h"
#include "platform/physics/physics_system.h"

namespace sd {

void KinematicBody::OnEnable() { PhysicsSystem::BodiesChanged(); }
void KinematicBody::OnDisable() { PhysicsSystem::BodiesChanged(); }

SD_COMPONENT(KinematicBody) {}

}  // namespace sd
