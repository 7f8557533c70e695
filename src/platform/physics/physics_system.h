#pragma once
// The physics world on Bullet's collision module (no dynamics). Every fixed step the
// colliders follow their objects, the overlaps of trigger volumes with moving bodies are
// found, and enter / stay / exit go to the components of both objects.
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/trigger_pairs.h"

namespace sd {

class BulletWorld;
class Collider;
struct ColliderBody;

// Owned by the engine; create it before the scene's colliders are enabled (colliders enabled
// while no physics system exists stay out of the world until they are enabled again).
class PhysicsSystem final : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The current engine's physics system, or nullptr.
  static PhysicsSystem* Current();
  // A KinematicBody or CharacterMover came or went: colliders look for their body again.
  static void BodiesChanged() { ++bodyEpoch_; }

  void OnFixedStep(float dt) override;
  // Moves every collider to its object's current pose.
  void SyncTransforms();
  // See Physics::Raycast and Physics::OverlapSphere.
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, QueryTriggers triggers);
  size_t OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, QueryTriggers triggers);

  size_t colliderCount() const { return colliders_.size(); }
  // The trigger pairs touching as of the last fixed step.
  const TriggerPairs& triggerPairs() const { return pairs_; }

  // Engine-internal: the Bullet world and one collider's sync, for the character mover.
  BulletWorld& bullet() { return *bullet_; }
  void Sync(Collider& c);

 private:
  friend class Collider;
  void Register(Collider& c);
  void Unregister(Collider& c, bool sendExits);
  void SyncBody(ColliderBody& b);

  std::unique_ptr<BulletWorld> bullet_;
  std::vector<Collider*> colliders_;  // registered ones; each knows its slot
  TriggerPairs pairs_;
  static inline uint32_t bodyEpoch_ = 1;
};

}  // namespace sd
