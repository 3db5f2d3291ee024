/*
 * Keeps a pose in integers and mirrors it onto the node. Each mutator changes the integer fields
 * and then calls UpdateNode, which writes the whole pose; nothing is read back from the node, so
 * float error there never enters the state. Code that sets the public fields directly sees no
 * movement until the next such call.
 */
#include "gameplay/movement/FixedTransform.h"

#include "base/Numbers.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "scene/utility/Utility.h"

namespace quillon {

using engine::Vector3;

namespace {

// Truncates toward zero like a plain conversion; a NaN or an out-of-range value from a script saturates
// instead of being undefined.
int32_t Truncate(float value) { return SaturatingCast<int32_t>(value); }

// Drops what lies below a thousandth: 1.2345 gives 1234 and -1.2345 gives -1234.
int32_t Thousandths(float units) { return Truncate(units * 1000.0f); }

}  // namespace

const TypeInfo& FixedTransform::StaticType() {
  static const TypeInfo type = ClassBuilder<FixedTransform, engine::Behaviour>("FixedTransform")
                                   .Field("posX", &FixedTransform::posX)
                                   .Field("posY", &FixedTransform::posY)
                                   .Field("posZ", &FixedTransform::posZ)
                                   .Field("yaw", &FixedTransform::yaw)
                                   .Field("moveYaw", &FixedTransform::moveYaw)
                                   .Field("moveSpeed", &FixedTransform::moveSpeed)
                                   .Build();
  return type;
}

void FixedTransform::SetTransform(Vector3 pos, float toYaw) {
  // Rounding comes before the truncation in Thousandths, which would otherwise cut a value lying
  // just under a whole thousandth down to the one below.
  pos = Utility::VectorDecimal(pos, 3);
  posX = Thousandths(pos.x);
  posY = Thousandths(pos.y);
  posZ = Thousandths(pos.z);
  yaw = Truncate(toYaw);
  UpdateNode();
}

void FixedTransform::Move(int32_t direction, float deltaTime) {
  moveYaw = direction;
  // The direction is rounded to three decimals so that the sine and cosine of every device agree.
  const Vector3 d = Utility::VectorDecimal(Utility::yaw2dir(static_cast<float>(direction)), 3);
  // A step of 0.0167 s counts as 16 ms, and the fraction is not carried over. At speed 5 along yaw
  // 90 that adds 80 to posX, or 0.08 units.
  const auto ms = static_cast<float>(Truncate(deltaTime * 1000.0f));
  const auto speed = static_cast<float>(moveSpeed);
  // Keep the grouping of these products: float multiplication rounds at each step, so another
  // order could truncate to a different integer and clients would drift apart.
  posX = WrapAdd(posX, Truncate((d.x * speed) * ms));
  posZ = WrapAdd(posZ, Truncate((d.z * speed) * ms));
  UpdateNode();
}

void FixedTransform::MoveBy(Vector3 distance) {
  distance = Utility::VectorDecimal(distance, 3);
  posX = WrapAdd(posX, Thousandths(distance.x));
  posY = WrapAdd(posY, Thousandths(distance.y));
  posZ = WrapAdd(posZ, Thousandths(distance.z));
  UpdateNode();
}

void FixedTransform::Rotate(int32_t toYaw) {
  yaw = toYaw;
  UpdateNode();
}

void FixedTransform::RotateBy(int32_t delta) {
  yaw = WrapAdd(yaw, delta);
  UpdateNode();
}

void FixedTransform::RotateByLerp(int32_t toYaw, float lerp) {
  // From 350 toward 10 with a share of 0.5 the result is 360, not 180; the yaw is not brought back
  // into 0..359.
  yaw = Truncate(engine::Mathf::LerpAngle(static_cast<float>(yaw), static_cast<float>(toYaw), lerp));
  UpdateNode();
}

void FixedTransform::UpdateNode() {
  const Ref<engine::Transform> node = GetTransform();
  node->SetPosition(Vector3(static_cast<float>(posX) / 1000.0f, static_cast<float>(posY) / 1000.0f,
                            static_cast<float>(posZ) / 1000.0f));
  // Pitch and roll are set to zero each time, so a tilt applied to the node elsewhere does not
  // last.
  node->SetEulerAngles(Vector3(0, static_cast<float>(yaw), 0));
}

}  // namespace quillon
