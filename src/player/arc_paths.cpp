/*
 * Builds jump curves as lists of points. Arc and Jump only choose the end and the control point;
 * SampleArc then evaluates Point at even steps of t.
 */
#include "player/arc_paths.h"

#include <algorithm>

namespace {

// Direction helper with the arcs' own cut-off: a near-zero vector flies nowhere.
sd::Vector3 DirectionOf(sd::Vector3 v) {
  float m = v.magnitude();
  return m > 1e-5f ? v / m : sd::Vector3{};
}

std::vector<sd::Vector3> SampleArc(sd::Vector3 s, sd::Vector3 c, sd::Vector3 e, int n) {
  std::vector<sd::Vector3> points;
  if (n <= 0) return points;
  points.reserve(static_cast<size_t>(n));
  // Using i + 1 skips the start and makes the last t exactly 1: n = 4 samples 0.25, 0.5, 0.75 and
  // 1.
  for (int i = 0; i < n; ++i)
    points.push_back(arc_paths::Point(static_cast<float>(i + 1) / static_cast<float>(n), s, c, e));
  return points;
}

}  // namespace

sd::Vector3 arc_paths::Point(float t, sd::Vector3 start, sd::Vector3 center, sd::Vector3 end) {
  // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so a control point raised by MaxHigh lifts the
  // middle of the curve by half of that.
  float u = 1.0f - t;
  return start * (u * u) + center * (2.0f * t * u) + end * (t * t);
}

std::vector<sd::Vector3> arc_paths::Arc(sd::Vector3 startPos, float maxDistance, float MaxHigh, sd::Vector3 enddir,
                                        int pathPointCount) {
  sd::Vector3 end = startPos + enddir * maxDistance;
  sd::Vector3 center = startPos + enddir * (maxDistance * 0.5f) + sd::Vector3{0, MaxHigh, 0};
  return SampleArc(startPos, center, end, pathPointCount);
}

std::vector<sd::Vector3> arc_paths::Jump(sd::Vector3 startPos, sd::Vector3 endPos, float maxFlyDistance,
                                         JumpType bezirType, sd::Vector3 flyDir, float MaxHigh, int pathPointCount) {
  const sd::Vector3& s = startPos;
  float maxY = std::max(s.y, endPos.y);
  sd::Vector3 end, dir;
  if (bezirType == JumpType::Normal) {
    end = endPos;
    // Height is left out here and enters through maxY. If endPos is straight above or below the
    // start, dir becomes zero and the control point sits right above the start.
    dir = {endPos.x - s.x, 0, endPos.z - s.z};
  } else {
    sd::Vector3 f = DirectionOf(flyDir);
    end = {s.x + f.x * maxFlyDistance, maxY + f.y * maxFlyDistance, s.z + f.z * maxFlyDistance};
    dir = flyDir;
  }
  dir = DirectionOf(dir);
  float half = maxFlyDistance * 0.5f;
  // With start heights 0 and 2, a level direction and MaxHigh 3, the control point is at y = 5.
  sd::Vector3 center{s.x + dir.x * half, maxY + dir.y * half + MaxHigh, s.z + dir.z * half};
  return SampleArc(s, center, end, pathPointCount);
}
