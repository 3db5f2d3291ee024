/*
 * Provides componentwise arithmetic on four floats as a plain value type. The binary operators
 * take their left operand by value and apply the compound assignment to that copy, so each formula
 * stands once and the caller's operands stay unchanged. All four components count equally in
 * lengths, dot products and comparison.
 */
#pragma once
/// Four floats: homogeneous points, shader parameters, packed values.

#include <string>

#include "base/TypeInfo.h"
#include "platform/engine/math/Vector3.h"

namespace quillon::engine {

/// Four floats, all zero by default. Equality is approximate: the squared distance is below 1e-10.
struct Vector4 {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  constexpr Vector4() = default;
  constexpr Vector4(float x, float y, float z = 0.0f, float w = 0.0f) : x(x), y(y), z(z), w(w) {}
  // Explicit because w is a choice: 0 suits a direction, which a translation must not move, and 1
  // suits a point.
  constexpr explicit Vector4(Vector3 v, float w = 0.0f) : x(v.x), y(v.y), z(v.z), w(w) {}
  // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3).
  constexpr explicit operator Vector3() const { return {x, y, z}; }

  static constexpr Vector4 Zero() { return {0, 0, 0, 0}; }
  static constexpr Vector4 One() { return {1, 1, 1, 1}; }

  // Accepts 0 to 3 for x, y, z, w and throws IndexError for anything else.
  float& operator[](int index);
  float operator[](int index) const;

  float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
  Vector4 Normalized() const;

  static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  // Clamping keeps the result between a and b; LerpUnclamped extrapolates for t outside 0 to 1.
  static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

  /// "(x, y, z, w)" with one decimal.
  std::string ToString() const;

  Vector4 operator-() const { return {-x, -y, -z, -w}; }
  Vector4& operator+=(Vector4 o) { return *this = {x + o.x, y + o.y, z + o.z, w + o.w}; }
  Vector4& operator-=(Vector4 o) { return *this = {x - o.x, y - o.y, z - o.z, w - o.w}; }
  Vector4& operator*=(float s) { return *this = {x * s, y * s, z * s, w * s}; }
  Vector4& operator/=(float s) { return *this = {x / s, y / s, z / s, w / s}; }
  friend Vector4 operator+(Vector4 a, Vector4 b) { return a += b; }
  friend Vector4 operator-(Vector4 a, Vector4 b) { return a -= b; }
  friend Vector4 operator*(Vector4 a, float s) { return a *= s; }
  friend Vector4 operator*(float s, Vector4 a) { return a *= s; }
  friend Vector4 operator/(Vector4 a, float s) { return a /= s; }
  // Because of the tolerance, equality is not transitive, so it does not suit hash keys or
  // sorting. A NaN component makes vectors unequal, even to themselves.
  friend bool operator==(Vector4 a, Vector4 b) { return (a - b).SqrMagnitude() < 9.99999944e-11f; }
};

const TypeInfo& DescribeType(TypeTag<Vector4>);

}  // namespace quillon::engine
