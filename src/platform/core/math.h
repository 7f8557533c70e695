#pragma once
// The engine's small math types. Left-handed, y up; the course runs along +z.
// Euler angles are degrees, applied roll (z), then pitch (x), then yaw (y).
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sd {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
  Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  bool operator==(const Vector2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
  float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const;
  static constexpr Vector2 zero() { return {0, 0}; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  explicit Vector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
  glm::vec3 glm() const { return {x, y, z}; }
  Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  bool operator==(const Vector3&) const = default;
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const;

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(Vector3 a, Vector3 b);
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);  // t clamped to [0, 1]
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 from, Vector3 to, float maxDelta);
  // Both taken as arrows from the origin: the direction turns at an even angular rate from
  // a's to b's while the length goes linearly from |a| to |b|; t clamped to [0, 1]. Opposite
  // directions turn about some axis square to a; a zero vector falls back to Lerp.
  static Vector3 Slerp(Vector3 a, Vector3 b, float t);
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};
inline Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  explicit Quaternion(const glm::quat& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
  glm::quat glm() const { return glm::quat(w, x, y, z); }

  // Inline: a world pose and every animated bone go through these.
  Quaternion operator*(const Quaternion& o) const { return Quaternion(glm() * o.glm()); }
  Vector3 operator*(Vector3 v) const;
  bool operator==(const Quaternion&) const = default;

  // Degrees; roll (z) first, then pitch (x), then yaw (y).
  static Quaternion Euler(Vector3 degrees);
  static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
  // Euler degrees in [0, 360) that Euler() turns back into this rotation.
  Vector3 eulerAngles() const;
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // shortest way
  static float Angle(const Quaternion& a, const Quaternion& b);                // degrees
  Quaternion inverse() const { return {-x, -y, -z, w}; }
  Quaternion normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    return m > 1e-12f ? Quaternion{x / m, y / m, z / m, w / m} : identity();
  }
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
};

inline Vector3 Quaternion::operator*(Vector3 v) const { return Vector3(glm() * v.glm()); }

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static Color Lerp(Color a, Color b, float t);
};

namespace mathf {
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline bool Approximately(float a, float b) {
  return std::fabs(a - b) < 1e-5f * std::fmax(1.0f, std::fmax(std::fabs(a), std::fabs(b)));
}
// Shortest signed difference from a to b, in degrees, within (-180, 180].
float DeltaAngle(float a, float b);
}  // namespace mathf

}  // namespace sd
