#pragma once
/// The older local player mover: glides to the position the server last confirmed and, in between,
/// predicts from the player's input for a short while.

#include <cstdint>

#include "gameplay/animation/AvatarAnimation.h"
#include "gameplay/camera/CameraFollow.h"
#include "gameplay/movement/IPlayerMovement.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

/// Moves its own node every engine frame; the scripts sample the input through UpdateMotion. Speeds are
/// units a second, yaws degrees. Main thread.
class PlayerMovement final : public Extends<PlayerMovement, engine::Behaviour>, public IPlayerMovement {
 public:
  static const TypeInfo& StaticType();

  float moveSpeed_ = 10;         ///< glide speed when not lerping; prediction runs at half of it, at least 1
  engine::Vector3 destPosition;  ///< the last server position; the own position at wake
  bool isOffline = true;         ///< no server position pending: input prediction may run
  float offlineElapse = 0;       ///< seconds of prediction since the last arrival
  float offlineMoveTimeLimit = 1;
  int32_t moveYaw_ = 0;  ///< last input yaw, camera-relative
  Ref<engine::Camera> camera_;
  bool useLerpMotion = true;  ///< glide by exponential lerp instead of at constant speed
  float lerpSmooth = 5;
  engine::Vector3 cameraOffset_;    ///< kept for the scripts
  engine::Vector3 cameraRotation_;  ///< the camera's Euler angles while input is held
  float cameraSmooth_ = 10;         ///< kept for the scripts
  bool keyboardHold_ = false;
  Ref<AvatarAnimation> avtarAni;
  Ref<CameraFollow> cameraFollow;
  /// A hook the scripts may set; nothing here calls it.
  Ref<lua::LuaFunction> updateCamera;

  /// Moves its own node; the target is not used.
  void SetTarget(const Ref<engine::Transform>&) override {}
  void SetMoveSpeed(float speed) override { moveSpeed_ = speed; }
  void SetCameraFollow(const Ref<CameraFollow>& follow) override { cameraFollow = follow; }
  void SetCamera(const Ref<engine::Camera>& camera) override { camera_ = camera; }
  void SetAvatarAnimation(const Ref<AvatarAnimation>& animation) override { avtarAni = animation; }
  /// A new server position to glide to; the rotation is not used.
  void SetTransform(engine::Vector3 position, float rotation) override;
  /// Samples the input; the scripts call it.
  void UpdateMotion(float deltaTime) override;
  bool IsWalking() const override { return keyboardHold_; }
  int32_t GetLastMoveYaw() const override { return moveYaw_; }
  void SetLastMoveYaw(int32_t yaw) override { moveYaw_ = yaw; }
  void SetEnable(bool enable) override;

  void UpdateMovement(float dt);

  void Awake() override;
  void Update() override;

 protected:
  void OnDestroyed() override;
};

}  // namespace quillon
