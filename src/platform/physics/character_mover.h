#pragma once
// A character that moves by a given motion and slides along solid colliders instead of
// passing through them. An upright capsule; no gravity. It is a moving body too: trigger
// volumes it passes through see it as the entering collider.
#include <cstdint>

#include "platform/physics/collider.h"

namespace sd {

// What the last move touched; bits may combine.
enum CollisionFlags : uint8_t { kCollidedNone = 0, kCollidedSides = 1, kCollidedAbove = 2, kCollidedBelow = 4 };

// Owned by its object. Its own object and the colliders below it never block it.
class CharacterMover : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;       // end to end, caps included
  float skinWidth = 0.08f;   // gap kept to what the capsule touches
  float stepOffset = 0.3f;   // steps up to this height are climbed
  float slopeLimit = 45.0f;  // degrees; steeper surfaces are walls
  int maxSlides = 4;         // slide iterations per move

  // Moves the object by `motion` (world units) with collide-and-slide against solid
  // colliders; returns what it touched. Without a physics world it moves freely; while
  // disabled it does not move. A motion that is not finite is refused (logged once).
  CollisionFlags Move(Vector3 motion);
  CollisionFlags collisionFlags() const { return flags_; }
  // The displacement the last move made, after sliding.
  Vector3 lastMotion() const { return lastMotion_; }

  ColliderShape WorldShape(Vector3 scale) const override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  CollisionFlags flags_ = kCollidedNone;
  Vector3 lastMotion_;
  bool reportedBadMotion_ = false;  // a caller stuck on a bad motion is told once, not every frame
};

}  // namespace sd
