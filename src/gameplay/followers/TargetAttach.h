#pragma once
/// Keeps an object stuck to a target: at an offset, at a distance along its own forward axis, exactly on
/// it, or on the ground under that point.

#include "core/loop/UpdateBehaviour.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Transform.h"

namespace quillon {

/// Follows in the LateUpdate queue while enabled, after the frame's movement, and once on enable. Main
/// thread.
class TargetAttach final : public Extends<TargetAttach, UpdateBehaviourAtEnable> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Transform> target;
  engine::Vector3 targetOffset;  ///< world offset, unused with keepDistance; its height rides the ground
  bool disableRotation = false;  ///< false: take the target's heading
  float keepDistance = 0;        ///< when positive, sit this far from the target along the own forward axis
  bool superposition = false;    ///< copy the target's position and rotation exactly
  bool lockOnGround = false;     ///< stand on the ground under the computed point

  void OnEnable() override;
  UpdateQueue GetRecommendedUpdateQueue() override { return UpdateQueue::LateUpdate; }
  void OnUpdate(float deltaTime) override;

 private:
  void Follow();
};

}  // namespace quillon
