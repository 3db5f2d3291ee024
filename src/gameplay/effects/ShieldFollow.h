#pragma once
/// Keeps a shield effect in front of its target with the target's rotation and scale.

#include "core/loop/UpdateBehaviour.h"
#include "platform/engine/object/Transform.h"

namespace quillon {

/// Sits `distance` along the target's forward axis. LateUpdate queue while enabled; nothing without a
/// target. Main thread.
class ShieldFollow final : public Extends<ShieldFollow, UpdateBehaviourAtEnable> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Transform> target;
  float distance = 0;
  /// Kept for the scripts; the motion does not use it.
  float smothing = 10;

  UpdateQueue GetRecommendedUpdateQueue() override { return UpdateQueue::LateUpdate; }
  void Start() override;
  void OnUpdate(float deltaTime) override;

 private:
  void Place();
};

}  // namespace quillon
