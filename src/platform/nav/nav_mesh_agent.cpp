/*
 * Passes an agent's calls on to the navigation system it is registered with. Enabling registers
 * the agent with the current system, and disabling or destroying it unregisters it. While system_
 * is null, the calls do nothing and those that return bool give false.
 */
#include "platform/nav/nav_mesh_agent.h"

#include "platform/core/reflection.h"
#include "platform/nav/nav_system.h"

namespace sd {

NavMeshAgent::~NavMeshAgent() {
  // Destroyed without being disabled first (a detached tree): leave quietly.
  if (system_) system_->Unregister(*this);
}

bool NavMeshAgent::SetDestination(Vector3 target) { return system_ && system_->SetDestination(*this, target); }

void NavMeshAgent::ResetPath() {
  if (system_) system_->ResetPath(*this);
}

bool NavMeshAgent::Warp(Vector3 position) { return system_ && system_->Warp(*this, position); }

// A pending path has no length yet, so the straight line from the last known position stands in
// for it. Once the path is found, remaining_ is returned as last stored, also after arrival.
float NavMeshAgent::remainingDistance() const {
  switch (state_) {
    case PathState::None:
      return 0;
    case PathState::Pending:
      return Vector3::Distance(position_, destination_);
    case PathState::Moving:
    case PathState::Arrived:
      break;
  }
  return remaining_;
}

void NavMeshAgent::OnEnable() {
  if (NavSystem* s = NavSystem::Current()) s->Register(*this);
}

void NavMeshAgent::OnDisable() {
  if (system_) system_->Unregister(*this);
}

SD_COMPONENT(NavMeshAgent) {
  t.Field("speed", &NavMeshAgent::speed);
  t.Field("acceleration", &NavMeshAgent::acceleration);
  t.Field("angularSpeed", &NavMeshAgent::angularSpeed);
  t.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  t.Field("radius", &NavMeshAgent::radius);
  t.Field("height", &NavMeshAgent::height);
  t.Field("baseOffset", &NavMeshAgent::baseOffset);
  t.Field("updateRotation", &NavMeshAgent::updateRotation);
}

}  // namespace sd
