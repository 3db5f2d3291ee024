/*
 * Supplies 2D vector arithmetic, mostly inline, on two plain floats. The binary operators are
 * built on the compound ones, and subtraction with the squared length also serves distance and
 * equality. Values are passed and returned by copy, so only the compound operators, Normalize, the
 * mutable index and direct member writes change a vector in place.
 */
#pragma once
/// A 2D point or direction; screen positions are in pixels from the bottom left.

#include <string>

#include "base/TypeInfo.h"
#include "platform/engine/math/Vector3.h"

namespace quillon::engine {

/// Two floats, all zero by default. Equality is approximate: the squared distance is below 1e-10.
struct Vector2 {
  float x = 0;
  float y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x, float y) : x(x), y(y) {}
  /// Drops z.
  constexpr explicit Vector2(Vector3 v) : x(v.x), y(v.y) {}
  // Explicit in both directions, so a z is not dropped or invented unnoticed.
  constexpr explicit operator Vector3() const { return {x, y, 0.0f}; }

  static constexpr Vector2 Zero() { return {0, 0}; }
  static constexpr Vector2 One() { return {1, 1}; }
  static constexpr Vector2 Up() { return {0, 1}; }
  static constexpr Vector2 Down() { return {0, -1}; }
  static constexpr Vector2 Right() { return {1, 0}; }
  static constexpr Vector2 Left() { return {-1, 0}; }

  // Index 0 is x and 1 is y; anything else throws IndexError.
  float& operator[](int index);
  float operator[](int index) const;

  // Needs no square root, so it suits comparisons against a squared limit.
  float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
  /// Unit length in the same direction; a vector shorter than 1e-5 gives zero.
  Vector2 Normalized() const;
  void Normalize() { *this = Normalized(); }

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  /// Unsigned angle in degrees; 0 when either is (nearly) zero.
  static float Angle(Vector2 from, Vector2 to);
  /// Counter-clockwise positive.
  static float SignedAngle(Vector2 from, Vector2 to);
  static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
  // Keep one velocity variable per damped value and pass it in again on each call.
  static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                            float deltaTime, float maxSpeed = Mathf::Infinity);
  // The normal must have unit length: (1, -1) against (0, 1) gives (1, 1).
  static Vector2 Reflect(Vector2 direction, Vector2 normal);
  // A quarter turn counter-clockwise: (1, 0) becomes (0, 1).
  static Vector2 Perpendicular(Vector2 direction) { return {-direction.y, direction.x}; }

  /// "(x, y)" with one decimal.
  std::string ToString() const;

  Vector2 operator-() const { return {-x, -y}; }
  Vector2& operator+=(Vector2 o) { return *this = {x + o.x, y + o.y}; }
  Vector2& operator-=(Vector2 o) { return *this = {x - o.x, y - o.y}; }
  Vector2& operator*=(float s) { return *this = {x * s, y * s}; }
  Vector2& operator/=(float s) { return *this = {x / s, y / s}; }
  // The left operand is a copy, so += here leaves the caller's vector alone.
  friend Vector2 operator+(Vector2 a, Vector2 b) { return a += b; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return a -= b; }
  friend Vector2 operator*(Vector2 a, float s) { return a *= s; }
  friend Vector2 operator*(float s, Vector2 a) { return a *= s; }
  friend Vector2 operator*(Vector2 a, Vector2 b) { return Scale(a, b); }
  friend Vector2 operator/(Vector2 a, float s) { return a /= s; }
  // Closeness does not chain: x values 0, 0.000009 and 0.000018 match their neighbours, but the
  // first and last differ. That makes it unfit as a key comparison in hashed containers.
  friend bool operator==(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 9.99999944e-11f; }
};

const TypeInfo& DescribeType(TypeTag<Vector2>);

}  // namespace quillon::engine
