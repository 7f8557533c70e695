/*
 * Maps a screen point back by undoing position, rotation and scale in turn; a zero scale yields 0.
 */
#include "platform/ui/ui_pose.h"

namespace sd {

Vector2 UIPose::InverseApply(Vector2 p) const {
  Vector3 d = Vector3{p.x, p.y, 0} - position;
  if (rotated) d = rotation.inverse() * d;
  auto inv = [](float s) { return s != 0 ? 1.0f / s : 0.0f; };
  return {d.x * inv(scale.x), d.y * inv(scale.y)};
}

}  // namespace sd
