#pragma once
/// Shakes an object around its resting local position with a decaying random offset.

#include "core/loop/UpdateBehaviour.h"
#include "platform/engine/math/Vector3.h"

namespace quillon {

/// Enabling starts a shake. The offset shrinks linearly from `intensity` to 0 over `shakeTime` seconds and
/// the object ends exactly at its resting position. Disabling mid-shake also puts it back there, so that
/// repeated shakes never drift. LateUpdate queue. Main thread.
class ShakeEffect final : public Extends<ShakeEffect, UpdateBehaviourAtEnable> {
 public:
  static const TypeInfo& StaticType();

  float shakeTime = 1;  ///< seconds a shake lasts
  float intensity = 1;  ///< largest offset, at the start of a shake

  /// Restarts the shake at full strength; one already running keeps its resting position.
  void Trigger();
  /// Ends the shake in the next pass, back at the resting position.
  void Stop() { currentTime_ = -1; }

  UpdateQueue GetRecommendedUpdateQueue() override { return UpdateQueue::LateUpdate; }
  void OnEnable() override { Trigger(); }
  void OnDisable() override;
  void OnUpdate(float deltaTime) override;

 private:
  float currentTime_ = 0;
  engine::Vector3 origin_;
};

}  // namespace quillon
