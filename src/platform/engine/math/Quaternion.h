#pragma once
/// A rotation. Euler angles are degrees applied z first, then x, then y (roll, pitch, yaw), so that yaw
/// turns +z toward +x.

#include <string>

#include "base/TypeInfo.h"
#include "platform/engine/math/Vector3.h"

namespace quillon::engine {

/// x, y, z, w; all zero by default, which is not a rotation: use Identity(). Equality compares the
/// rotations, so q and -q are equal.
struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

  /// Rotation by Euler angles in degrees, z then x then y.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  /// The Euler angles of this rotation in degrees, each in [0, 360): a pitch of -10 reads 350.
  Vector3 EulerAngles() const;
  /// Rotation by `degrees` about `axis`; a zero axis gives the identity.
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  /// Rotation that turns +z toward `forward` and +y as near to `upwards` as it can. A zero forward gives
  /// the identity; a zero up, or one parallel to forward, still gives a finite rotation.
  static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::Up());
  /// Rotation that turns one direction onto another.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);

  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  /// The angle between two rotations in degrees.
  static float Angle(Quaternion a, Quaternion b);
  static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static Quaternion Normalize(Quaternion q);
  Quaternion Normalized() const { return Normalize(*this); }
  /// Normalised linear blend along the shorter arc, t clamped.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  /// Spherical blend along the shorter arc, t clamped.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  /// Turns `from` toward `to` by at most maxDegreesDelta.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
  /// The rotation as an angle in degrees and a unit axis.
  void ToAngleAxis(float& degrees, Vector3& axis) const;

  /// "(x, y, z, w)" with five decimals.
  std::string ToString() const;

  friend Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  /// Rotates a vector.
  friend Vector3 operator*(Quaternion q, Vector3 v) {
    Vector3 u(q.x, q.y, q.z);
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
  }
  friend bool operator==(Quaternion a, Quaternion b) { return Mathf::Abs(Dot(a, b)) > 0.999999f; }
};

const TypeInfo& DescribeType(TypeTag<Quaternion>);

}  // namespace quillon::engine
