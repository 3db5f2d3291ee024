/*
 * Holds the longer 2D vector operations: indexing, lengths, angles, stepping and damping. Lengths
 * near zero are handled before the divisions in normalising and angle work, and damping is passed
 * to the Vector3 version.
 */
#include "platform/engine/math/Vector2.h"

#include "base/Error.h"
#include "base/Text.h"

namespace quillon::engine {

float& Vector2::operator[](int index) {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    default:
      throw IndexError("Vector2 index out of range");
  }
}

float Vector2::operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

Vector2 Vector2::Normalized() const {
  float length = Magnitude();
  return length > 1e-5f ? *this / length : Zero();
}

float Vector2::Angle(Vector2 from, Vector2 to) {
  float denominator = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the ratio just past 1, where Acos would return NaN.
  return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  float angle = Angle(from, to);
  // The sign comes from the 2D cross product: (1, 0) to (0, -1) gives -1, so -90. Opposite vectors
  // give 0 and stay at +180.
  return from.x * to.y - from.y * to.x < 0.0f ? -angle : angle;
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
  float squared = vector.SqrMagnitude();
  if (squared <= maxLength * maxLength) return vector;
  return vector * (maxLength / Mathf::Sqrt(squared));
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  Vector2 toTarget = target - current;
  float distance = toTarget.Magnitude();
  // Returning the target stops an overshoot. The zero test matters for a negative step, which
  // otherwise moves away from the target.
  if (distance <= maxDistanceDelta || distance == 0.0f) return target;
  return current + toTarget / distance * maxDistanceDelta;
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
  Vector3 velocity3(velocity);
  Vector3 result =
      Vector3::SmoothDamp(Vector3(current), Vector3(target), velocity3, smoothTime, deltaTime, maxSpeed);
  // Velocity is state carried between calls, so the updated value must go back to the caller.
  velocity = Vector2(velocity3);
  return Vector2(result);
}

Vector2 Vector2::Reflect(Vector2 direction, Vector2 normal) {
  return direction - normal * (2.0f * Dot(normal, direction));
}

std::string Vector2::ToString() const { return Format("({0:F1}, {1:F1})", x, y); }

const TypeInfo& DescribeType(TypeTag<Vector2>) {
  static const TypeInfo type =
      StructBuilder<Vector2>("Engine.Vector2").Field("x", &Vector2::x).Field("y", &Vector2::y).Build();
  return type;
}

}  // namespace quillon::engine
