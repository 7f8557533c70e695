/*
 * Computes directions, blends and rotations for small value types, taking and returning angles in
 * degrees while working in radians. The blends clamp their factor to 0..1. A vector too short to
 * have a direction normalizes to zero, and the rotation builders test for that zero to fall back
 * on identity or another axis. Quaternion products and interpolation are left to glm.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace sd {

Vector2 Vector2::normalized() const {
  float m = magnitude();
  return m > 1e-6f ? *this / m : Vector2{};
}

Vector3 Vector3::normalized() const {
  float m = magnitude();
  return m > 1e-6f ? *this / m : Vector3{};
}

Vector3 Vector3::Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, mathf::Clamp01(t)); }

// Turns the direction and blends the length separately. From (2,0,0) to (0,4,0) at t = 0.5 the
// angle is 45 degrees and the length 3, giving about (2.12, 2.12, 0).
Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
  t = mathf::Clamp01(t);
  if (t <= 0) return a;  // the ends exactly, not within rounding
  if (t >= 1) return b;
  const float la = a.magnitude(), lb = b.magnitude();
  if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
  const Vector3 na = a / la, nb = b / lb;
  // Rounding can push the dot product of unit vectors just past 1, where acos returns NaN.
  const float dot = std::clamp(Dot(na, nb), -1.0f, 1.0f);
  const float theta = std::acos(dot);
  const float length = la + (lb - la) * t;
  if (theta < 1e-5f) return LerpUnclamped(na, nb, t).normalized() * length;
  Vector3 side = nb - na * dot;  // the way na turns towards nb, square to na
  // Opposite directions leave no preferred side, so any perpendicular will do. Up serves unless na
  // is nearly vertical, when that cross product would vanish.
  if (side.magnitude() < 1e-5f) {
    side = Cross(na, std::fabs(na.y) < 0.99f ? up() : right());
  }
  side = side.normalized();
  const float angle = theta * t;
  return (na * std::cos(angle) + side * std::sin(angle)) * length;
}

Vector3 Vector3::MoveTowards(Vector3 from, Vector3 to, float maxDelta) {
  Vector3 d = to - from;
  float m = d.magnitude();
  // Returning the target itself prevents overshoot and division by a tiny distance. A negative
  // maxDelta moves away from it.
  if (m <= maxDelta || m < 1e-6f) return to;
  return from + d / m * maxDelta;
}

static glm::quat AxisQuat(float degrees, const glm::vec3& axis) { return glm::angleAxis(degrees * kDeg2Rad, axis); }

Quaternion Quaternion::Euler(Vector3 d) {
  // Applied z, then x, then y: q = qy * qx * qz.
  glm::quat q = AxisQuat(d.y, {0, 1, 0}) * AxisQuat(d.x, {1, 0, 0}) * AxisQuat(d.z, {0, 0, 1});
  return Quaternion(q);
}

static float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  // Rounding noise just under a full turn reads as 0, while -30 becomes 330.
  if (a >= 360.0f - 1e-4f) a = 0;
  return a;
}

Vector3 Quaternion::eulerAngles() const {
  // Rotation matrix of qy*qx*qz; solve for the angles (y-x-z intrinsic).
  glm::mat3 m = glm::mat3_cast(glm());
  // m[col][row]
  float sinX = -m[2][1];
  sinX = mathf::Clamp(sinX, -1.0f, 1.0f);
  float ax = std::asin(sinX);
  float ay, az;
  // Past about 89.2 degrees of pitch the cosine of x nears zero, and with it both arguments of
  // each atan2 below.
  if (std::fabs(sinX) < 0.9999f) {
    ay = std::atan2(m[2][0], m[2][2]);
    az = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the roll into the yaw.
    ay = std::atan2(-m[0][2], m[0][0]);
    az = 0;
  }
  return {Wrap360(ax * kRad2Deg), Wrap360(ay * kRad2Deg), Wrap360(az * kRad2Deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() < 1e-12f) return identity();
  return Quaternion(AxisQuat(degrees, n.glm()));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() < 1e-12f) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  if (r.sqrMagnitude() < 1e-12f) {
    // Looking straight along up: pick any right that is perpendicular.
    r = Vector3::Cross(Vector3{0, 0, 1}, f).normalized();
    // Forward lies along z as well, so the x axis is certain to be perpendicular.
    if (r.sqrMagnitude() < 1e-12f) r = Vector3{1, 0, 0};
  }
  // Recomputed rather than taken from the argument, which may lean towards forward; the matrix
  // needs three perpendicular unit columns.
  Vector3 u = Vector3::Cross(f, r);
  glm::mat3 m(r.glm(), u.glm(), f.glm());  // columns: right, up, forward
  return Quaternion(glm::quat_cast(m)).normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return Quaternion(glm::slerp(a.glm(), b.glm(), mathf::Clamp01(t)));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // atan2 of the relative rotation stays precise for tiny angles, where acos does not.
  Quaternion d = a.inverse() * b;
  float v = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // q and -q are the same rotation, so the absolute w keeps the result within 0..180.
  return 2.0f * std::atan2(v, std::fabs(d.w)) * kRad2Deg;
}

Color Color::Lerp(Color a, Color b, float t) {
  t = mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float mathf::DeltaAngle(float a, float b) {
  // The result lies in (-180, 180]: from 350 to 10 the remainder is -340, which becomes 20.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

}  // namespace sd
