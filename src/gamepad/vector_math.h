#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cvn::pad {

inline constexpr float kDegreesPerRadian = 180 / std::numbers::pi_v<float>;

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  bool operator==(const Vector3&) const = default;
};

inline Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator*(Vector3 v, float scale) { return {v.x * scale, v.y * scale, v.z * scale}; }
inline Vector3 operator/(Vector3 v, float scale) { return {v.x / scale, v.y / scale, v.z / scale}; }
inline Vector3& operator+=(Vector3& a, Vector3 b) { return a = a + b; }

// Applies `operation` to the vectors' x values, then to their y and their z values.
template <typename Operation, typename... Vectors>
Vector3 PerAxis(Operation operation, const Vectors&... vectors) {
  return {operation(vectors.x...), operation(vectors.y...), operation(vectors.z...)};
}

inline Vector3 Min(Vector3 a, Vector3 b) { return PerAxis(std::ranges::min, a, b); }
inline Vector3 Max(Vector3 a, Vector3 b) { return PerAxis(std::ranges::max, a, b); }

inline float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float Length(Vector3 v) { return std::sqrt(Dot(v, v)); }

// A zero vector stays zero.
inline Vector3 Normalised(Vector3 v) {
  const float length = Length(v);
  return length > 0 ? v / length : Vector3{};
}

// In radians. Rounding can carry the dot product of two unit vectors beyond 1.
inline float AngleBetween(Vector3 unit_a, Vector3 unit_b) {
  return std::acos(std::clamp(Dot(unit_a, unit_b), -1.0F, 1.0F));
}

// `from` at 0, `to` at 1.
template <typename Value>
Value Lerp(Value from, Value to, float share) {
  return from + (to - from) * share;
}

// 0 up to `low`, 1 from `high` on, and a straight line between.
inline float Ramp(float value, float low, float high) {
  return std::clamp((value - low) / (high - low), 0.0F, 1.0F);
}

struct Quaternion {
  float w = 1;
  Vector3 v;
};

// The Hamilton product.
inline Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return {a.w * b.w - Dot(a.v, b.v), b.v * a.w + a.v * b.w + Cross(a.v, b.v)};
}

inline Quaternion Conjugate(const Quaternion& q) { return {q.w, q.v * -1}; }

inline Quaternion Normalised(const Quaternion& q) {
  const float length = std::sqrt(q.w * q.w + Dot(q.v, q.v));
  return length > 0 ? Quaternion{q.w / length, q.v / length} : Quaternion{};
}

inline Quaternion RotationAbout(Vector3 axis, float radians) {
  return {std::cos(radians / 2), Normalised(axis) * std::sin(radians / 2)};
}

inline Vector3 Rotated(Vector3 v, const Quaternion& q) {
  return (q * Quaternion{0, v} * Conjugate(q)).v;
}

}  // namespace cvn::pad
