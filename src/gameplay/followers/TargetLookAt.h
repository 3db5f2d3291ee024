#pragma once
/// Keeps a node facing a target, or turned the way the target faces.

#include "core/loop/UpdateBehaviour.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Transform.h"

namespace quillon {

/// Turns in the LateUpdate queue while enabled, and once on enable. Main thread.
class TargetLookAt final : public Extends<TargetLookAt, UpdateBehaviourAtEnable> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Transform> target;
  engine::Vector3 rotationOffset;  ///< Euler degrees applied after the look
  bool lookAt = true;              ///< true: face the target; false: copy its forward axis
  bool freezeX = false;            ///< drop that component of the direction
  bool freezeY = false;
  bool freezeZ = false;

  void OnEnable() override;
  UpdateQueue GetRecommendedUpdateQueue() override { return UpdateQueue::LateUpdate; }
  void OnUpdate(float deltaTime) override;

 private:
  void Turn();
};

}  // namespace quillon
