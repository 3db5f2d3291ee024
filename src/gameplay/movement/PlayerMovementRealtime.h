#pragma once
/// The real-time local player mover: accelerates along the stick's camera-relative direction, quantised
/// to a yaw step, through a character capsule, a rigid body or the plain node, and slides down steep
/// slopes.

#include <cstdint>

#include "core/loop/UpdateBehaviour.h"
#include "gameplay/animation/AvatarAnimation.h"
#include "gameplay/camera/CameraFollow.h"
#include "gameplay/movement/IPlayerMovement.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/Rigidbody.h"

namespace quillon {

/// Steps in the fixed-step queue, so its delta is the fixed step; then hands over to the follow camera
/// and the avatar animation. Speeds are units a second, yaws degrees. Main thread.
class PlayerMovementRealtime final : public Extends<PlayerMovementRealtime, UpdateBehaviourAtEnable>,
                                     public IPlayerMovement {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Transform> target;  ///< the moved node; the own node at start
  Ref<CameraFollow> cameraFollow;
  Ref<AvatarAnimation> avatarAnimation;
  engine::Vector2 lastKeyboardDelta;  ///< input of the last step after the dead zone
  int32_t lastMoveYaw = 0;            ///< the quantised yaw the avatar moves along
  float keyH = 0;                     ///< input supplied by the scripts when not in mobile mode
  float keyV = 0;
  int32_t yawSamplerStep = 10;  ///< yaw quantum in degrees; below 1 counts as 1
  float maxMoveSpeed = 5;
  float accelerate = 10;  ///< speed gained a second
  float currentMoveSpeed = 0;
  Ref<engine::Rigidbody> rigidbody;
  Ref<engine::Camera> camera;  ///< its yaw makes the input camera-relative
  Ref<engine::CharacterController> characterController;
  float joystickMoveThrehold = 0.3f;  ///< dead-zone radius of the stick
  bool isWalking = false;
  bool isNavigating = false;    ///< keeps the speed at its maximum while the scripts steer elsewhere
  float sleepThreshold = 0.1f;  ///< kept for the scripts
  bool isMovable = true;
  float gravity = -10;  ///< vertical speed of capsule moves; the pull of a rigid body's vertical speed
  engine::Vector3 lastPosition;
  bool isAutoMovable = false;  ///< take the input from autoMoveDelta
  engine::Vector2 autoMoveDelta;
  float slopeLimit = 40;  ///< steepest walkable slope, degrees
  float slidingTime = 0;  ///< seconds of one slide; 0 turns sliding off
  float slidingElapse = 0;
  engine::Vector3 slidingDirection;  ///< unit downhill direction of the current slide
  int32_t slidingLayerMask = 0;      ///< "Default" and "Terrain" at start when 0
  bool enableEngineInput = false;    ///< kept for the scripts

  UpdateQueue GetRecommendedUpdateQueue() override { return UpdateQueue::FixedUpdate; }
  void OnUpdate(float deltaTime) override;

  void setKeyH(float h) { keyH = h; }
  void setKeyV(float v) { keyV = v; }
  void SetAutoMoveDeltal(engine::Vector2 moveDelta) { autoMoveDelta = moveDelta; }

  void SetTarget(const Ref<engine::Transform>& newTarget) override;
  void SetMoveSpeed(float speed) override { maxMoveSpeed = speed; }
  void SetCameraFollow(const Ref<CameraFollow>& follow) override { cameraFollow = follow; }
  void SetCamera(const Ref<engine::Camera>& newCamera) override { camera = newCamera; }
  void SetAvatarAnimation(const Ref<AvatarAnimation>& animation) override { avatarAnimation = animation; }
  /// Applies nothing: this mover trusts its own position.
  void SetTransform(engine::Vector3, float) override {}
  void UpdateMotion(float deltaTime) override;
  bool IsWalking() const override { return isWalking; }
  int32_t GetLastMoveYaw() const override { return lastMoveYaw; }
  /// Quantises the yaw, truncating toward zero.
  void SetLastMoveYaw(int32_t yaw) override;
  void SetEnable(bool enable) override;

  void Start() override;
  void OnDisable() override;

 protected:
  void OnDestroyed() override;

 private:
  engine::Vector2 SampleInput() const;
  void HandleMovement(float h, float v, float dt);
  void Walk(float h, float v, float dt);
  void Rest(float dt);
  void CheckSliding(float dt);
  int32_t YawStep() const noexcept { return yawSamplerStep < 1 ? 1 : yawSamplerStep; }
};

}  // namespace quillon
