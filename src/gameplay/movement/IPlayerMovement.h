#pragma once
/// What the scripts ask of a local player mover, whichever one the game picked.

#include <cstdint>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/camera/Camera.h"

namespace quillon {

class AvatarAnimation;
class CameraFollow;

/// Moves the local avatar from the player's input ahead of the server; the scripts read IsWalking and
/// GetLastMoveYaw every network tick. Yaw is degrees, 0 along +z and 90 along +x. Main thread.
class IPlayerMovement {
 public:
  virtual ~IPlayerMovement() = default;

  virtual void SetTarget(const Ref<engine::Transform>& target) = 0;
  virtual void SetMoveSpeed(float speed) = 0;
  virtual void SetCameraFollow(const Ref<CameraFollow>& cameraFollow) = 0;
  virtual void SetCamera(const Ref<engine::Camera>& camera) = 0;
  virtual void SetAvatarAnimation(const Ref<AvatarAnimation>& avatarAnimation) = 0;
  virtual void SetTransform(engine::Vector3 position, float yaw) = 0;
  virtual void UpdateMotion(float deltaTime) = 0;
  virtual bool IsWalking() const = 0;
  virtual int32_t GetLastMoveYaw() const = 0;
  virtual void SetLastMoveYaw(int32_t yaw) = 0;
  virtual void SetEnable(bool enable) = 0;
};

}  // namespace quillon
