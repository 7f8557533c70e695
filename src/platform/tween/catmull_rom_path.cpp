#include "platform/tween/catmull_rom_path.h"

#include <algorithm>

namespace sd {

void CatmullRomPath::Reserve(size_t waypoints, int resolution) {
  const size_t pieces = static_cast<size_t>(std::max(1, resolution));
  kept_.reserve(waypoints);
  samples_.reserve(waypoints * pieces + 1);
  lengths_.reserve(waypoints * pieces + 1);
}

Vector3 CatmullRomPath::Segment(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

void CatmullRomPath::Build(std::span<const Vector3> waypoints, int resolution) {
  const int pieces = std::max(1, resolution);
  kept_.clear();
  samples_.clear();
  lengths_.clear();
  for (const Vector3& p : waypoints)
    if (kept_.empty() || (p - kept_.back()).sqrMagnitude() > 1e-12f) kept_.push_back(p);
  if (kept_.empty()) return;
  samples_.push_back(kept_[0]);
  const size_t n = kept_.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    // The ends get mirrored neighbours, so the curve leaves the first point and reaches
    // the last one heading along their segments.
    const Vector3 p1 = kept_[i], p2 = kept_[i + 1];
    const Vector3 p0 = i > 0 ? kept_[i - 1] : p1 * 2 - p2;
    const Vector3 p3 = i + 2 < n ? kept_[i + 2] : p2 * 2 - p1;
    for (int k = 1; k < pieces; ++k) samples_.push_back(Segment(p0, p1, p2, p3, static_cast<float>(k) / pieces));
    samples_.push_back(p2);  // exact, not the polynomial's rounding of it
  }
  float total = 0;
  lengths_.push_back(0);
  for (size_t i = 1; i < samples_.size(); ++i) {
    total += Vector3::Distance(samples_[i - 1], samples_[i]);
    lengths_.push_back(total);
  }
}

Vector3 CatmullRomPath::PointAtDistance(float distance) const {
  if (samples_.empty()) return {};
  if (!(distance > 0)) return samples_.front();
  if (distance >= lengths_.back()) return samples_.back();
  // The first sample farther than `distance`; the point lies on the piece that ends there.
  const size_t i = static_cast<size_t>(std::upper_bound(lengths_.begin(), lengths_.end(), distance) - lengths_.begin());
  const float piece = lengths_[i] - lengths_[i - 1];
  const float f = piece > 0 ? (distance - lengths_[i - 1]) / piece : 0;
  return Vector3::LerpUnclamped(samples_[i - 1], samples_[i], f);
}

}  // namespace sd
