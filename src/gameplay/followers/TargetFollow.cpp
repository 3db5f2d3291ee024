/*
 * Moves the object a bounded step along its levelled facing while turning it towards the goal.
 * Each update first tests for arrival or a missing target, which reports to the callback and moves
 * nothing; otherwise the step and the turn are applied together, through the rigid body if one is
 * set.
 */
#include "gameplay/followers/TargetFollow.h"

#include <algorithm>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

using engine::Quaternion;
using engine::Vector3;

const TypeInfo& TargetFollow::StaticType() {
  static const TypeInfo type = ClassBuilder<TargetFollow, UpdateBehaviourAtEnable>("Quillon.TargetFollow")
                                   .Field("target", &TargetFollow::target)
                                   .Field("targetOffset", &TargetFollow::targetOffset)
                                   .Field("moveSpeed", &TargetFollow::moveSpeed)
                                   .Field("rotationSpeed", &TargetFollow::rotationSpeed)
                                   .Field("neastDistance", &TargetFollow::neastDistance)
                                   .Field("rigid", &TargetFollow::rigid)
                                   .Build();
  return type;
}

void TargetFollow::OnUpdate(float deltaTime) {
  const Ref<engine::Transform> self = GetTransform();
  const Vector3 position = self->Position();
  const Vector3 toGoal = target ? target->Position() + targetOffset - position : Vector3::Zero();
  const float distance = toGoal.Magnitude();
  // The comparison is strict, so with neastDistance 0 a set target never counts as reached.
  if (!target || distance < neastDistance) {
    // The local copy keeps the function alive if the callback replaces or clears finishCallback.
    if (const Ref<lua::LuaFunction> callback = finishCallback) callback->Invoke();
    return;
  }
  Vector3 facing = self->Forward();
  // Flattening and normalising keep the step level and its length independent of pitch.
  facing.y = 0;
  facing = facing.Normalized();
  const Quaternion rotation =
      Quaternion::LookRotation(Vector3::RotateTowards(facing, toGoal, rotationSpeed * deltaTime, 0));
  // At distance 0.5, speed 10 and a 0.1 second pass, the step is min(0.5, 1) = 0.5.
  const Vector3 next = position + facing * std::min(distance, moveSpeed * deltaTime);
  if (rigid) {
    rigid->MoveRotation(rotation);
    rigid->MovePosition(next);
  } else {
    self->SetPositionAndRotation(next, rotation);
  }
}

void TargetFollow::OnDestroyed() {
  target = nullptr;
  finishCallback = nullptr;
  rigid = nullptr;
  UpdateBehaviourAtEnable::OnDestroyed();
}

}  // namespace quillon
