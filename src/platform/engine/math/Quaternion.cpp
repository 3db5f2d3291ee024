/*
 * Creates unit quaternions from angles, axes and directions, blends between them, and converts
 * them back to angles. Directions go through an orthonormal basis, which FromBasis turns into a
 * quaternion. The clamped blends limit t and pass it to the unclamped ones, and RotateTowards
 * turns a step in degrees into such a t. Since q and -q are the same rotation, the blends and the
 * angle measure look at the sign of the dot product or discard it.
 */
#include "platform/engine/math/Quaternion.h"

#include "base/Text.h"

namespace quillon::engine {

namespace {

// Wraps an angle into [0, 360), folding the rounding of values just below 0 onto 0 rather than 360.
float WrapDegrees(float degrees) {
  float wrapped = Mathf::Repeat(degrees, 360.0f);
  // Floats near 360 lie about 3e-5 apart, so -1e-6 plus 360 rounds to 360 itself.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

// The rotation whose matrix has the given orthonormal columns.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
  // For a unit quaternion, 1 + trace is 4w², and the other branches isolate x, y or z in the same
  // way. Picking a large component keeps the divisor s at about 2 or more. A half turn about y has
  // trace -1 and takes the up.y branch: s = 4, y = 1, w = 0.
  float trace = right.x + up.y + forward.z;
  if (trace > 0.0f) {
    float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
    return {(up.z - forward.y) / s, (forward.x - right.z) / s, (right.y - up.x) / s, 0.25f * s};
  }
  if (right.x > up.y && right.x > forward.z) {
    float s = Mathf::Sqrt(1.0f + right.x - up.y - forward.z) * 2.0f;
    return {0.25f * s, (up.x + right.y) / s, (forward.x + right.z) / s, (up.z - forward.y) / s};
  }
  if (up.y > forward.z) {
    float s = Mathf::Sqrt(1.0f + up.y - right.x - forward.z) * 2.0f;
    return {(up.x + right.y) / s, 0.25f * s, (forward.y + up.z) / s, (forward.x - right.z) / s};
  }
  float s = Mathf::Sqrt(1.0f + forward.z - right.x - up.y) * 2.0f;
  return {(forward.x + right.z) / s, (forward.y + up.z) / s, 0.25f * s, (right.y - up.x) / s};
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  float hx = x * Mathf::Deg2Rad * 0.5f;
  float hy = y * Mathf::Deg2Rad * 0.5f;
  float hz = z * Mathf::Deg2Rad * 0.5f;
  Quaternion qx(Mathf::Sin(hx), 0, 0, Mathf::Cos(hx));
  Quaternion qy(0, Mathf::Sin(hy), 0, Mathf::Cos(hy));
  Quaternion qz(0, 0, Mathf::Sin(hz), Mathf::Cos(hz));
  // The rightmost factor acts first. EulerAngles() assumes this order, so the two must change
  // together.
  return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
  // With R = Ry * Rx * Rz: m12 = -sin(x), (m10, m11) = cos(x) * (sin z, cos z), (m02, m22) = cos(x) * (sin y,
  // cos y). Pitch from atan2 of sine and cosine stays precise near +-90, where asin would not.
  float m10 = 2.0f * (x * y + w * z);
  float m11 = 1.0f - 2.0f * (x * x + z * z);
  float m12 = 2.0f * (y * z - w * x);
  // As a root it is not negative, which holds pitch within -90 to 90. Euler(100, 0, 0) therefore
  // reads back as about (80, 180, 180), the same rotation in other angles.
  float cosX = Mathf::Sqrt(m10 * m10 + m11 * m11);
  float pitch = Mathf::Atan2(-m12, cosX);
  float yaw;
  float roll;
  // Below this limit the usual yaw and roll terms are all close to zero, and their ratios would be
  // rounding noise.
  if (cosX > 1e-4f) {
    yaw = Mathf::Atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    roll = Mathf::Atan2(m10, m11);
  } else {
    // Looking straight up or down, roll and yaw turn about the same axis: put it all in yaw.
    yaw = Mathf::Atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    // At pitch 90 only yaw minus roll can be seen: Euler(90, 30, 10) reads back as about (90, 20,
    // 0).
    roll = 0.0f;
  }
  return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg),
          WrapDegrees(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 unit = axis.Normalized();
  if (unit.SqrMagnitude() == 0.0f) return Identity();
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  // Quaternions hold half the angle: 90 degrees about +y gives y = w = sin 45 = 0.7071.
  float s = Mathf::Sin(half);
  return {unit.x * s, unit.y * s, unit.z * s, Mathf::Cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return Identity();
  Vector3 right = Vector3::Cross(upwards, f);
  if (right.SqrMagnitude() < 1e-10f) {
    // No usable up: keep the world's right axis as level as the forward allows.
    right = Vector3::Right() - f * f.x;
    // Forward lies along x here. Giving z the sign opposite to f.x makes the cross product below
    // come out as +y in both cases.
    if (right.SqrMagnitude() < 1e-10f) right = Vector3(0, 0, -Mathf::Sign(f.x));
  }
  right.Normalize();
  // Both inputs are unit length and perpendicular, so up needs no normalising. Swapping them would
  // flip it.
  Vector3 up = Vector3::Cross(f, right);
  return FromBasis(right, up, f).Normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.Normalized();
  Vector3 b = to.Normalized();
  if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
  float cosine = Vector3::Dot(a, b);
  // For nearly opposite directions the cross product and 1 + cosine both vanish, so any axis
  // perpendicular to a serves for the half turn.
  if (cosine < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 axis = Vector3::Cross(a, b);
  // With angle θ between the directions, sin θ and 1 + cos θ stand in the ratio of sin(θ/2) to
  // cos(θ/2), so normalising gives the half-angle form without trigonometry.
  return Quaternion(axis.x, axis.y, axis.z, 1.0f + cosine).Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value treats q and -q alike; the cap stops rounding above 1 from making Acos
  // return NaN.
  float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
  return dot > 0.999999f ? 0.0f : Mathf::Acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
  float length = Mathf::Sqrt(Dot(q, q));
  // An all-zero quaternion, the default value, becomes the identity instead of dividing by zero.
  if (length < Mathf::Epsilon) return Identity();
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;  // the shorter arc
  Quaternion blended(a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
                     a.w + (sign * b.w - a.w) * t);
  // A straight blend cuts inside the unit sphere: halfway between quaternions with dot 0 the
  // length is only 0.7071.
  return Normalize(blended);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float cosine = Dot(a, b);
  if (cosine < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosine = -cosine;
  }
  if (cosine > 0.9995f) return LerpUnclamped(a, b, t);  // nearly equal: the chord is the arc
  float angle = Mathf::Acos(cosine);
  float sine = Mathf::Sin(angle);
  // The weights are 1 and 0 at t = 0, and 0 and 1 at t = 1. The check above keeps sine well away
  // from zero.
  float wa = Mathf::Sin((1.0f - t) * angle) / sine;
  float wb = Mathf::Sin(t * angle) / sine;
  return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a step of 30, t is 1/3. The test for 0 above protects this division.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
  Quaternion q = Normalized();
  float halfSine = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - q.w * q.w));
  degrees = 2.0f * Mathf::Acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  // Near zero rotation the axis is undefined, so a fixed one stands in.
  axis = halfSine < 1e-6f ? Vector3::Right() : Vector3(q.x, q.y, q.z) / halfSine;
}

std::string Quaternion::ToString() const { return Format("({0:F5}, {1:F5}, {2:F5}, {3:F5})", x, y, z, w); }

const TypeInfo& DescribeType(TypeTag<Quaternion>) {
  static const TypeInfo type = StructBuilder<Quaternion>("Engine.Quaternion")
                                   .Field("x", &Quaternion::x)
                                   .Field("y", &Quaternion::y)
                                   .Field("z", &Quaternion::z)
                                   .Field("w", &Quaternion::w)
                                   .Build();
  return type;
}

}  // namespace quillon::engine
