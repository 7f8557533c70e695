/*
 * Derives world position, rotation and scale from local values by walking up the parents on each
 * call; nothing is cached. World setters convert back through the parent and store a local value
 * with Assign, which moves the change stamp when the value differs.
 */
#include "platform/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/game_object.h"

namespace sd {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  Assign(localPosition_, p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = parent();
  Assign(localRotation_, p ? (p->rotation().inverse() * world).normalized() : world.normalized());
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 dir = target - position();
  // With the target at this very position there is no direction to turn to, so the rotation stays.
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = rotation() * Vector3::Scale(lossyScale(), local);
  return position() + p;
}

// An axis scaled to zero has no inverse; it gives 0 instead of an infinity.
static float SafeInv(float s) { return std::fabs(s) > 1e-12f ? 1.0f / s : 0.0f; }

// Undoes TransformPoint in reverse order: position, rotation, then scale. An offset of 6 along x
// under a scale of 2 gives 3.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 d = rotation().inverse() * (world - position());
  Vector3 s = lossyScale();
  return {d.x * SafeInv(s.x), d.y * SafeInv(s.y), d.z * SafeInv(s.z)};
}

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position().glm());
  m = m * glm::mat4_cast(rotation().glm());
  return glm::scale(m, lossyScale().glm());
}

}  // namespace sd
