/*
 * Recomputes the object's place from its target on enable and on each update, both through Follow.
 * Exact superposition is decided first and bypasses the other options; otherwise a point is
 * chosen, optionally dropped to the ground, and then the heading is copied.
 */
#include "gameplay/followers/TargetAttach.h"

#include "platform/engine/object/GameObject.h"
#include "scene/utility/Utility.h"

namespace quillon {

using engine::Vector3;

const TypeInfo& TargetAttach::StaticType() {
  static const TypeInfo type = ClassBuilder<TargetAttach, UpdateBehaviourAtEnable>("Quillon.TargetAttach")
                                   .Field("target", &TargetAttach::target)
                                   .Field("targetOffset", &TargetAttach::targetOffset)
                                   .Field("disableRotation", &TargetAttach::disableRotation)
                                   .Field("keepDistance", &TargetAttach::keepDistance)
                                   .Field("superposition", &TargetAttach::superposition)
                                   .Field("lockOnGround", &TargetAttach::lockOnGround)
                                   .Build();
  return type;
}

void TargetAttach::OnEnable() {
  UpdateBehaviourAtEnable::OnEnable();
  // Placed at once, so the object does not wait at its old position for the first update.
  Follow();
}

void TargetAttach::OnUpdate(float) { Follow(); }

void TargetAttach::Follow() {
  if (!target) return;
  const Ref<engine::Transform> self = GetTransform();
  if (superposition) {
    self->SetPositionAndRotation(target->Position(), target->Rotation());
    return;
  }
  // With the target at (5, 0, 5), own forward (0, 0, 1) and keepDistance 3, the point is (5, 0,
  // 8). Forward is read before this pass changes the heading.
  Vector3 p = keepDistance > 0 ? target->Position() + self->Forward() * keepDistance
                               : target->Position() + targetOffset;
  if (lockOnGround) {
    p = Utility::FindPositionUpDownRay(p, 10);
    p.y += targetOffset.y;
  }
  self->SetPosition(p);
  // Only the yaw is taken, so a pitched or rolled target leaves this object upright.
  if (!disableRotation) self->SetEulerAngles(Vector3(0, target->EulerAngles().y, 0));
}

}  // namespace quillon
