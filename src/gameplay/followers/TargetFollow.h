#pragma once
/// Steers an object after a target in the horizontal plane, turning at a limited rate.

#include "core/loop/UpdateBehaviour.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

/// Each LateUpdate pass moves along the facing it had before that pass's turn, never past the goal. Main
/// thread.
class TargetFollow final : public Extends<TargetFollow, UpdateBehaviourAtEnable> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Transform> target;
  engine::Vector3 targetOffset;  ///< world offset from the target's position
  float moveSpeed = 0;           ///< units per second
  float rotationSpeed = 1;       ///< radians per second
  float neastDistance = 0.1f;    ///< arrival distance
  /// Called with no arguments on every pass without a target or within arrival distance.
  Ref<lua::LuaFunction> finishCallback;
  /// When set, moves go through the body at its next step.
  Ref<engine::Rigidbody> rigid;

  UpdateQueue GetRecommendedUpdateQueue() override { return UpdateQueue::LateUpdate; }
  void OnUpdate(float deltaTime) override;

 protected:
  void OnDestroyed() override;
};

}  // namespace quillon
