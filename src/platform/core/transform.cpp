/*
 * Works out world poses from local values on demand and keeps the last result in each transform.
 * World reads go through Current(), which folds the parent chain; world setters convert into the
 * parent's space and store local values through Assign, whose new stamp makes the kept poses of
 * this transform and its descendants out of date.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/game_object.h"

namespace sd {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

const Transform::Pose& Transform::Current() const {
  // Up the chain once for the stamps; down from the nearest pose that still holds, each level
  // once, with the operations of the recursive definitions (a child's position is its
  // parent's TransformPoint of it) in their order.
  constexpr int kChain = 32;
  const Transform* chain[kChain];
  uint64_t stamps[kChain];  // the greatest stamp from each one up to the root
  int n = 0;
  const Transform* top = this;
  for (; top && n < kChain; top = top->parent()) chain[n++] = top;
  // With 40 levels, the lowest 32 fit the array and this call brings the upper 8 up to date.
  const Pose* base = top ? &top->Current() : nullptr;  // deeper than the chain: its rest first
  uint64_t stamp = base ? base->chainStamp : 0;
  for (int i = n - 1; i >= 0; --i) stamps[i] = stamp = std::max(stamp, chain[i]->stamp_);
  const uint64_t structure = GameObject::structureStamp();
  int i = 0;
  while (i < n && !(chain[i]->world_.structure == structure && chain[i]->world_.chainStamp == stamps[i])) ++i;
  // Here i is the nearest pose that still holds, or n if none does. In a chain of three where only
  // the middle one moved, the root's stamp still matches, so i is 2 and the loop refolds 1 and
  // then 0.
  if (i < n) base = &chain[i]->world_;
  for (--i; i >= 0; --i) {
    const Transform& t = *chain[i];
    Pose& w = t.world_;
    if (base) {
      const Vector3 p = base->rotation * Vector3::Scale(base->scale, t.localPosition_);
      w.position = base->position + p;
      w.rotation = (base->rotation * t.localRotation_).normalized();
      w.scale = Vector3::Scale(base->scale, t.localScale_);
    } else {
      w.position = t.localPosition_, w.rotation = t.localRotation_, w.scale = t.localScale_;
    }
    w.chainStamp = stamps[i];
    w.structure = structure;
    base = &w;
  }
  return world_;
}

void Transform::WorldPose(Vector3& position, Quaternion& rotation, Vector3& scale) const {
  const Pose& w = Current();
  position = w.position, rotation = w.rotation, scale = w.scale;
}

Vector3 Transform::position() const { return Current().position; }

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  Assign(localPosition_, p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const { return Current().rotation; }

void Transform::SetRotation(Quaternion world) {
  const Transform* p = parent();
  Assign(localRotation_, p ? (p->rotation().inverse() * world).normalized() : world.normalized());
}

Vector3 Transform::lossyScale() const { return Current().scale; }

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 dir = target - position();
  // A target at our own position gives no direction, so the rotation is left as it was.
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Pose& w = Current();
  const Vector3 p = w.rotation * Vector3::Scale(w.scale, local);
  return w.position + p;
}

// A flattened axis has no inverse; 0 keeps infinities out of local positions, so under a parent
// with x scale 0 SetPosition stores local x as 0.
static float SafeInv(float s) { return std::fabs(s) > 1e-12f ? 1.0f / s : 0.0f; }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Pose& w = Current();
  Vector3 d = w.rotation.inverse() * (world - w.position);
  return {d.x * SafeInv(w.scale.x), d.y * SafeInv(w.scale.y), d.z * SafeInv(w.scale.z)};
}

// Scale applies first, then rotation, then translation, the same order as TransformPoint.
glm::mat4 Transform::localToWorldMatrix() const {
  const Pose& w = Current();
  glm::mat4 m = glm::translate(glm::mat4(1.0f), w.position.glm());
  m = m * glm::mat4_cast(w.rotation.glm());
  return glm::scale(m, w.scale.glm());
}

}  // namespace sd
