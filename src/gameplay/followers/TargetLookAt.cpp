/*
 * Turns the object on enable and on each update, either towards the target or along the target's
 * own forward axis. Turn zeroes the frozen components, gives up on a direction that is too short,
 * and applies the offset last.
 */
#include "gameplay/followers/TargetLookAt.h"

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

using engine::Quaternion;
using engine::Vector3;

const TypeInfo& TargetLookAt::StaticType() {
  static const TypeInfo type = ClassBuilder<TargetLookAt, UpdateBehaviourAtEnable>("Quillon.TargetLookAt")
                                   .Field("target", &TargetLookAt::target)
                                   .Field("rotationOffset", &TargetLookAt::rotationOffset)
                                   .Field("lookAt", &TargetLookAt::lookAt)
                                   .Field("freezeX", &TargetLookAt::freezeX)
                                   .Field("freezeY", &TargetLookAt::freezeY)
                                   .Field("freezeZ", &TargetLookAt::freezeZ)
                                   .Build();
  return type;
}

void TargetLookAt::OnEnable() {
  UpdateBehaviourAtEnable::OnEnable();
  Turn();
}

void TargetLookAt::OnUpdate(float) { Turn(); }

void TargetLookAt::Turn() {
  if (!target) return;
  const Ref<engine::Transform> self = GetTransform();
  Vector3 direction = lookAt ? target->Position() - self->Position() : target->Forward();
  // The freezes drop world components of the direction, not Euler angles: with freezeY, (3, 4, 0)
  // becomes (3, 0, 0), a level look.
  if (freezeX) direction.x = 0;
  if (freezeY) direction.y = 0;
  if (freezeZ) direction.z = 0;
  // Freezing can leave nothing, as with freezeY and a target straight above; the current rotation
  // then stays.
  if (direction.Magnitude() < 0.0001f) return;
  // The offset is the right-hand factor, so it turns about the axes of the look rotation, not the
  // world's.
  self->SetRotation(Quaternion::LookRotation(direction.Normalized()) * Quaternion::Euler(rotationOffset));
}

}  // namespace quillon
