#pragma once
/// A point or direction in 3D space: x right, y up, z forward (left-handed), in world units.

#include <string>

#include "base/TypeInfo.h"
#include "platform/engine/math/Mathf.h"

namespace quillon::engine {

/// Three floats, all zero by default. Equality is approximate: the squared distance is below 1e-10.
struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x, float y, float z = 0.0f) : x(x), y(y), z(z) {}

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }

  /// Component by index 0 to 2; another index throws IndexError.
  float& operator[](int index);
  float operator[](int index) const;

  float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
  /// Unit length in the same direction; a vector shorter than 1e-5 gives zero.
  Vector3 Normalized() const;
  void Normalize() { *this = Normalized(); }

  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Min(Vector3 a, Vector3 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static Vector3 Max(Vector3 a, Vector3 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  static float Distance(Vector3 a, Vector3 b);
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  /// Spherical interpolation of direction and length, t clamped.
  static Vector3 Slerp(Vector3 a, Vector3 b, float t);
  /// Unsigned angle between two directions in degrees; 0 when either is (nearly) zero.
  static float Angle(Vector3 from, Vector3 to);
  /// The angle from one direction to another about an axis, negative when clockwise seen along it.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
  /// Turns `current` toward `target` by at most maxRadiansDelta, and changes its length by at most
  /// maxMagnitudeDelta.
  static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta);
  /// Critically damped approach; see Mathf::SmoothDamp.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed = Mathf::Infinity);
  static Vector3 Project(Vector3 vector, Vector3 onNormal);
  static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);
  static Vector3 Reflect(Vector3 direction, Vector3 normal);

  /// "(x, y, z)" with one decimal, as logs show vectors.
  std::string ToString() const;

  Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3& operator+=(Vector3 o) { return *this = {x + o.x, y + o.y, z + o.z}; }
  Vector3& operator-=(Vector3 o) { return *this = {x - o.x, y - o.y, z - o.z}; }
  Vector3& operator*=(float s) { return *this = {x * s, y * s, z * s}; }
  Vector3& operator/=(float s) { return *this = {x / s, y / s, z / s}; }
  friend Vector3 operator+(Vector3 a, Vector3 b) { return a += b; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return a -= b; }
  friend Vector3 operator*(Vector3 a, float s) { return a *= s; }
  friend Vector3 operator*(float s, Vector3 a) { return a *= s; }
  friend Vector3 operator/(Vector3 a, float s) { return a /= s; }
  friend bool operator==(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 9.99999944e-11f; }
};

const TypeInfo& DescribeType(TypeTag<Vector3>);

}  // namespace quillon::engine
