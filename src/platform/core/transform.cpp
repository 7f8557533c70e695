#include "platform/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/game_object.h"

namespace sd {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::WorldPose(Vector3& position, Quaternion& rotation, Vector3& scale) const {
  // From the root down, each level once, with the operations of the recursive definitions
  // (a child's position is its parent's TransformPoint of it) in their order: the same
  // values, bit for bit, at a cost linear in the depth instead of quadratic.
  constexpr int kChain = 32;
  const Transform* chain[kChain];
  int n = 0;
  const Transform* top = this;
  for (; top && n < kChain; top = top->parent()) chain[n++] = top;
  int i = n - 1;
  if (top) {
    top->WorldPose(position, rotation, scale);  // deeper than the chain: its rest first
  } else {
    position = chain[i]->localPosition_, rotation = chain[i]->localRotation_, scale = chain[i]->localScale_;
    --i;
  }
  for (; i >= 0; --i) {
    const Transform& t = *chain[i];
    const Vector3 p = rotation * Vector3::Scale(scale, t.localPosition_);
    position = position + p;
    rotation = (rotation * t.localRotation_).normalized();
    scale = Vector3::Scale(scale, t.localScale_);
  }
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
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 position, scale;
  Quaternion rotation;
  WorldPose(position, rotation, scale);
  const Vector3 p = rotation * Vector3::Scale(scale, local);
  return position + p;
}

static float SafeInv(float s) { return std::fabs(s) > 1e-12f ? 1.0f / s : 0.0f; }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 position, s;
  Quaternion rotation;
  WorldPose(position, rotation, s);
  Vector3 d = rotation.inverse() * (world - position);
  return {d.x * SafeInv(s.x), d.y * SafeInv(s.y), d.z * SafeInv(s.z)};
}

glm::mat4 Transform::localToWorldMatrix() const {
  Vector3 position, scale;
  Quaternion rotation;
  WorldPose(position, rotation, scale);
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position.glm());
  m = m * glm::mat4_cast(rotation.glm());
  return glm::scale(m, scale.glm());
}

}  // namespace sd
