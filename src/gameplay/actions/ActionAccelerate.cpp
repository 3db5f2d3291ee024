/*
 * Drives two per-frame motions, a straight one and a spin, from the speed that the inherited Step
 * returns. Enabling restarts the clock of Step, and each Update advances it once and turns the
 * speed into a displacement for that frame.
 */
#include "gameplay/actions/ActionAccelerate.h"

#include "platform/engine/frame/Time.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

namespace quillon {

using engine::Vector3;

namespace {

// The two share their fields through Acceleration, so the member pointers name the field type.
template <class T>
TypeInfo DescribeAcceleration(std::string_view name) {
  return ClassBuilder<T, engine::Behaviour>(name)
      .template Field<float>("speed", &T::speed)
      .template Field<float>("accelerate", &T::accelerate)
      .template Field<float>("startTime", &T::startTime)
      .template Field<float>("endTime", &T::endTime)
      .template Field<bool>("enableReverseMotion", &T::enableReverseMotion)
      .Field("axis", &T::axis)
      .Build();
}

}  // namespace

const TypeInfo& ActionAccelerate::StaticType() {
  static const TypeInfo type = DescribeAcceleration<ActionAccelerate>("ActionAccelerate");
  return type;
}

const TypeInfo& AngleAccelerate::StaticType() {
  static const TypeInfo type = DescribeAcceleration<AngleAccelerate>("AngleAccelerate");
  return type;
}

// With speed 2, accelerate 3 and dt 0.5 inside the time window, Step returns 3.5 and the object
// moves 1.75 units.
void ActionAccelerate::Update() {
  const float dt = engine::Time::DeltaTime();
  const float v = Step(dt);
  // Tested after Step, so the clock and the speed advance even in frames that do not move.
  if (v == 0 || axis < 0 || axis > 3) return;
  const Ref<engine::Transform> self = GetTransform();
  const engine::Vector4 column = self->LocalToWorldMatrix().GetColumn(axis);
  // Normalizing takes the object's scale out of the column; otherwise a scaled object would move
  // faster or slower than `speed`.
  self->SetPosition(self->Position() + Vector3(column.x, column.y, column.z).Normalized() * (v * dt));
}

void AngleAccelerate::Update() {
  const float dt = engine::Time::DeltaTime();
  const float v = Step(dt);
  if (v == 0) return;
  const Ref<engine::Transform> self = GetTransform();
  Vector3 angles = self->EulerAngles();
  angles.y += v * dt;
  self->SetEulerAngles(angles);
}

}  // namespace quillon
