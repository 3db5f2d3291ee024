#pragma once
/// Moves an object from its pose to a received one over a fixed interval, through its rigid body when it
/// has one.

#include "core/loop/UpdateBehaviour.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

/// Each interpolation ends with one step that calls back and a next one that snaps and disables. An
/// interval of zero or less counts as over at once. Update queue, while enabled. Main thread.
class SyncTransform final : public Extends<SyncTransform, UpdateBehaviourAtEnable> {
 public:
  static const TypeInfo& StaticType();

  float interval = 1;  ///< seconds of one interpolation
  /// Called without arguments in the step the interval runs out.
  Ref<lua::LuaFunction> onTransformFinished;
  float elapse = 0;
  engine::Vector3 startPosition;
  engine::Vector3 destPosition;
  engine::Quaternion startRotation;
  engine::Quaternion destRotation;
  Ref<engine::Rigidbody> rigid;

  UpdateQueue GetRecommendedUpdateQueue() override { return UpdateQueue::Update; }
  void OnUpdate(float deltaTime) override;

  /// Interpolates from the current pose to the position and the yaw `rotation` in degrees.
  void SetTransform(engine::Vector3 position, float rotation);
  void SetSyncInterval(float seconds) { interval = seconds; }

  void OnEnable() override;

 protected:
  void OnDestroyed() override;

 private:
  bool over_ = false;  // the interval ran out in the last step
};

}  // namespace quillon
