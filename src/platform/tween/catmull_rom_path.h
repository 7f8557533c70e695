#pragma once
// A Catmull-Rom curve through waypoints, sampled into a polyline so that it can be
// walked at constant speed.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace sd {

// Owns its samples. Building into reserved room allocates nothing.
class CatmullRomPath {
 public:
  // Makes room for a path through `waypoints` points at `resolution`.
  void Reserve(size_t waypoints, int resolution);
  // Samples the curve through `waypoints` with `resolution` (>= 1) pieces per segment.
  // Consecutive repeated points are skipped: a zero-length segment would make a loop.
  // Every kept waypoint is a sample, so the curve passes exactly through it.
  void Build(std::span<const Vector3> waypoints, int resolution);

  float length() const { return lengths_.empty() ? 0 : lengths_.back(); }
  // The point `distance` along the curve, clamped to its ends.
  Vector3 PointAtDistance(float distance) const;
  // The point a `fraction` of the length along the curve: equal fractions, equal distances.
  Vector3 PointAt(float fraction) const { return PointAtDistance(fraction * length()); }
  const std::vector<Vector3>& samples() const { return samples_; }

  // One point of a uniform Catmull-Rom segment from p1 (t = 0) to p2 (t = 1).
  static Vector3 Segment(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);

 private:
  std::vector<Vector3> kept_;     // the waypoints without repeats
  std::vector<Vector3> samples_;  // (kept - 1) * resolution + 1 points
  std::vector<float> lengths_;    // distance along the polyline to each sample
};

}  // namespace sd
