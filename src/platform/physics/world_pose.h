#pragma once
// An object's world position, rotation and scale in one walk up its parents (the
// Transform getters walk once per value and per level).
#include "platform/core/game_object.h"

namespace sd {

struct WorldPose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::one();

  Vector3 TransformPoint(Vector3 local) const { return position + rotation * Vector3::Scale(scale, local); }
};

inline WorldPose WorldPoseOf(const GameObject& o) {
  const Transform& t = o.transform();
  if (!o.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
  WorldPose p = WorldPoseOf(*o.parent());
  return {p.TransformPoint(t.localPosition()), (p.rotation * t.localRotation()).normalized(),
          Vector3::Scale(p.scale, t.localScale())};
}

}  // namespace sd
