#pragma once
// Base of the collision shapes. A collider follows its object's transform; while its
// object is active and it is enabled it is part of the physics world, as a solid shape
// or as a trigger volume that reports overlaps instead of blocking.
#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/enum_table.h"
#include "platform/core/math.h"

namespace sd {

class PhysicsSystem;
struct ColliderBody;

SD_ENUM(Axis, int, X = 0, Y = 1, Z = 2)

// A collider's shape in world units, after its object's scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vector3 halfExtents;   // box
  float radius = 0;      // sphere and capsule
  float height = 0;      // capsule, end caps included
  Axis axis = Axis::Y;   // capsule
  bool upright = false;  // capsule stays along world y whatever the object's rotation
  bool operator==(const ColliderShape&) const = default;
};

// Owned by its object; engine-created shapes only (box, sphere, capsule, character mover).
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  Vector3 center;          // offset of the shape from the object's origin, in local space
  bool isTrigger = false;  // overlaps are reported to both objects instead of blocking

  // The object of the moving body this collider belongs to: the nearest object, itself or
  // an ancestor, with an enabled KinematicBody or CharacterMover. nullptr: a static collider.
  // Valid as of the last physics sync; nullptr while the collider is not in the world.
  GameObject* attachedBody() const;
  // True while the collider is part of a physics world.
  bool inWorld() const { return system_ != nullptr; }
  // The shape for an object whose world scale is `scale`.
  virtual ColliderShape WorldShape(Vector3 scale) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  PhysicsSystem* system() const { return system_; }
  ColliderBody* body() const { return body_.get(); }

 private:
  friend class PhysicsSystem;
  friend class TriggerPairs;
  uint64_t serial_;                  // creation order: messages go out in a repeatable order
  PhysicsSystem* system_ = nullptr;  // set while registered
  int slot_ = -1;                    // index in the system's collider list
  std::unique_ptr<ColliderBody> body_;
};

}  // namespace sd
