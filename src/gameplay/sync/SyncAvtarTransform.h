#pragma once
/// Moves another player's avatar toward the last position the server sent: a chase speed adapted to the
/// remaining distance, the ground kept under its feet, a running jump respected, arrival told to Lua.

#include "core/loop/UpdateBehaviour.h"
#include "gameplay/animation/AvatarAnimation.h"
#include "gameplay/movement/JumpController.h"
#include "platform/engine/math/Vector3.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

/// Chases while enabled, in the Update queue; arrival and Stop disable it and SetTransform enables it
/// again. Speeds are units a second, yaws degrees. Main thread.
class SyncAvtarTransform : public Extends<SyncAvtarTransform, UpdateBehaviourAtEnable> {
 public:
  static const TypeInfo& StaticType();

  float moveSpeed = 5;           ///< reference speed
  engine::Vector3 destPosition;  ///< the last received position; the own one at wake
  float destYaw = 0;             ///< the last received yaw; the own one at wake
  Ref<AvatarAnimation> avatarAnimation;
  /// Called without arguments on arrival, once the avatar stands at the destination.
  Ref<lua::LuaFunction> onTransformFinished;
  float currentMoveSpeed = 0;
  float accelerate = 10;     ///< speed change a second
  float followDelay = 0.3f;  ///< seconds in which the remaining distance should be covered
  float fixedSpeed = -1;     ///< above 0: the chase speed, whatever the distance
  bool lockOnGround = true;  ///< snap the height to the ground each step
  /// Offered to the scripts; the configuration's when below 0.001 at wake.
  float distanceErrorFactor = 0;
  /// While it reports a jump, the height is left to it.
  Ref<JumpController> jumpController;

  UpdateQueue GetRecommendedUpdateQueue() override { return UpdateQueue::Update; }
  void OnUpdate(float deltaTime) override { Step(deltaTime); }

  void SetTransform(engine::Vector3 position, float yaw) { SetTransform(position, yaw, -1); }
  /// With minY above 0 the received height is ignored: the current one is kept, held at minY or above.
  void SetTransform(engine::Vector3 position, float yaw, float minY);
  void SetYaw(float yaw) { destYaw = yaw; }
  /// Jumps to the destination and stops, as on arrival, without calling back.
  void Stop();
  void SetAvatarAnimation(const Ref<AvatarAnimation>& animation) { avatarAnimation = animation; }
  void SetMoveSpeed(float speed) { moveSpeed = speed; }

  void Awake() override;

 protected:
  virtual void Step(float dt);
  bool Jumping() const { return jumpController && jumpController->isJumping(); }
  /// Places the node and tells the avatar animation its speed and yaw.
  void Place(engine::Vector3 position, float speed, float yaw);
  void OnDestroyed() override;
};

/// The variant that glides by exponential interpolation and takes its height from the navigation mesh;
/// it arrives without calling back.
class SyncAvtarTransformLerp final : public Extends<SyncAvtarTransformLerp, SyncAvtarTransform> {
 public:
  static const TypeInfo& StaticType();

  float lerpSmooth = 12;  ///< interpolation rate a second
  float stopDistanceThreshold = 0.1f;

 protected:
  void Step(float dt) override;
};

}  // namespace quillon
