/*
 * Carries out the longer vector operations: angles, projections, limits and stepwise movement
 * toward a target. Nothing is stored between calls; SmoothDamp keeps its state in the velocity
 * that the caller passes in again on the next step. Slerp turns its direction with RotateTowards,
 * which falls back to MoveTowards for vectors too short to have a direction, and SmoothDamp limits
 * its speed through ClampMagnitude.
 */
#include "platform/engine/math/Vector3.h"

#include "base/Error.h"
#include "base/Text.h"

namespace quillon::engine {

float& Vector3::operator[](int index) {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    case 2:
      return z;
    default:
      throw IndexError("Vector3 index out of range");
  }
}

// Casting const away lets both forms share one switch; nothing is written, and the caller gets a
// copy.
float Vector3::operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

Vector3 Vector3::Normalized() const {
  float length = Magnitude();
  return length > 1e-5f ? *this / length : Zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

float Vector3::Angle(Vector3 from, Vector3 to) {
  float denominator = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the quotient just past 1 for parallel vectors, and Acos would then give NaN.
  float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return Mathf::Acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  float angle = Angle(from, to);
  // From (1, 0, 0) to (0, 1, 0) the cross product is (0, 0, 1), so axis (0, 0, 1) gives 90 and
  // axis (0, 0, -1) gives -90.
  return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
  float squared = vector.SqrMagnitude();
  // Comparing squares saves the root for vectors within the limit. (3, 4, 0) with limit 2 has 25 >
  // 4 and is scaled by 2 / 5 to (1.2, 1.6, 0).
  if (squared <= maxLength * maxLength) return vector;
  return vector * (maxLength / Mathf::Sqrt(squared));
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  Vector3 toTarget = target - current;
  float distance = toTarget.Magnitude();
  // Returning the target itself lets repeated steps end exactly on it. A negative step moves away
  // from the target, and the zero test then prevents a division by zero.
  if (distance <= maxDistanceDelta || distance == 0.0f) return target;
  return current + toTarget / distance * maxDistanceDelta;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
  float currentLength = current.Magnitude();
  float targetLength = target.Magnitude();
  float length = Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
  if (currentLength < 1e-5f || targetLength < 1e-5f) return MoveTowards(current, target, maxMagnitudeDelta);
  Vector3 from = current / currentLength;
  Vector3 to = target / targetLength;
  float angle = Mathf::Acos(Mathf::Clamp(Dot(from, to), -1.0f, 1.0f));
  if (angle <= maxRadiansDelta) return to * length;
  // Turn within the plane of both directions; for opposite directions any perpendicular will do.
  Vector3 axis = Cross(from, to);
  if (axis.SqrMagnitude() < 1e-12f) axis = Cross(from, Mathf::Abs(from.x) < 0.9f ? Right() : Up());
  // Perpendicular to `from` and on the side of `to`, so the cosine and sine below trace the arc
  // between them.
  Vector3 side = Cross(axis.Normalized(), from);
  return (from * Mathf::Cos(maxRadiansDelta) + side * Mathf::Sin(maxRadiansDelta)) * length;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
  t = Mathf::Clamp01(t);
  float lengthA = a.Magnitude();
  float lengthB = b.Magnitude();
  if (lengthA < 1e-5f || lengthB < 1e-5f) return LerpUnclamped(a, b, t);
  float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
  float angle = Mathf::Acos(Mathf::Clamp(Dot(a / lengthA, b / lengthB), -1.0f, 1.0f));
  // Both inputs have unit length here, so the call only turns, and the blended length is applied
  // afterwards. From (2, 0, 0) to (0, 4, 0) at 0.5 the result is turned 45 degrees and 3 long.
  return RotateTowards(a / lengthA, b / lengthB, angle * t, 0.0f) * length;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
  // The same spring as the scalar form, with the speed limit applied to the whole vector.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  Vector3 originalTarget = target;
  target = current - change;
  Vector3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  Vector3 output = target + (change + temp) * decay;
  // A positive product means the step went past the target, so it ends there at rest instead of
  // swinging back.
  if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    velocity = Zero();
  }
  return output;
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
  float squared = onNormal.SqrMagnitude();
  if (squared < Mathf::Epsilon) return Zero();
  // Dividing by the squared length allows an `onNormal` of any length.
  return onNormal * (Dot(vector, onNormal) / squared);
}

Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
  return vector - Project(vector, planeNormal);
}

Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
  // `normal` must have unit length, as nothing here divides by it. (1, -1, 0) against (0, 1, 0)
  // gives (1, 1, 0).
  return direction - normal * (2.0f * Dot(normal, direction));
}

std::string Vector3::ToString() const { return Format("({0:F1}, {1:F1}, {2:F1})", x, y, z); }

const TypeInfo& DescribeType(TypeTag<Vector3>) {
  static const TypeInfo type = StructBuilder<Vector3>("Engine.Vector3")
                                   .Field("x", &Vector3::x)
                                   .Field("y", &Vector3::y)
                                   .Field("z", &Vector3::z)
                                   .Build();
  return type;
}

}  // namespace quillon::engine
