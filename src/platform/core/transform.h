#pragma once
// Position, rotation and scale of one scene object, local to its parent.
#include <glm/mat4x4.hpp>

#include "platform/core/math.h"

namespace sd {

class GameObject;

// Lives inside its GameObject and dies with it; world values are derived on demand.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { Assign(localPosition_, p); }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) { Assign(localRotation_, q.normalized()); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { Assign(localRotation_, Quaternion::Euler(e)); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { Assign(localScale_, s); }

  // Stamp of the last change of this transform's local values (setting a value it already
  // has is no change). Stamps of all transforms come from one counter that only grows, so
  // the greatest stamp along a parent chain tells whether a world pose may have moved
  // since it was last looked at; reparenting is not a change of the local values.
  uint64_t changeStamp() const { return stamp_; }
  // The stamp the next change anywhere will get is above this one.
  static uint64_t latestStamp() { return counter_; }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  // Turns so that forward points at `target`; up stays as close to `worldUp` as it can.
  void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());
  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return rotation().inverse() * world; }
  glm::mat4 localToWorldMatrix() const;
  // position(), rotation() and lossyScale() at once. World values are kept from one call to
  // the next and worked out again only below the nearest transform up the chain that moved
  // (or after any change of parents); they are the same bits as folding the chain afresh.
  // Not for use from two threads at once, like the stamps.
  void WorldPose(Vector3& position, Quaternion& rotation, Vector3& scale) const;

 private:
  struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    uint64_t chainStamp = 0;           // the greatest stamp along the chain it was folded from
    uint64_t structure = ~uint64_t{0};  // GameObject::structureStamp() then; none yet
  };
  const Pose& Current() const;

  template <class T>
  void Assign(T& field, const T& value) {
    if (field == value) return;
    field = value;
    stamp_ = ++counter_;
  }
  static inline uint64_t counter_ = 0;
  GameObject& owner_;
  uint64_t stamp_ = 0;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  mutable Pose world_;
};

}  // namespace sd
