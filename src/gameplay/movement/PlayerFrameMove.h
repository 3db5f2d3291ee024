#pragma once
/// The local player of a frame-stepped game: samples the stick as an integer yaw, steps the player's
/// FixedTransform with it and keeps a fixed camera behind the player.

#include <cstdint>

#include "gameplay/movement/FixedTransform.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/render/camera/Camera.h"

namespace quillon {

/// Driven entirely by the scripts, which choose the logic-frame length; nothing runs by itself each
/// frame. Main thread.
class PlayerFrameMove final : public Extends<PlayerFrameMove, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// What GetMoveMotion answers while the stick is at rest.
  static constexpr int32_t kNoInput = -1000;

  Ref<engine::Camera> playerCamera;  ///< the main camera at wake unless set before
  engine::Vector3 cameraOffset;      ///< camera position relative to the player
  engine::Vector3 cameraRotation;    ///< fixed camera Euler angles; y also turns the input
  int32_t cameraSmooth = 10;         ///< camera follow rate per second
  bool cameraAutoFollow = false;     ///< place the camera after each step
  Ref<engine::Animator> animator;    ///< the first in the own hierarchy, at wake
  Ref<FixedTransform> fixedTran;     ///< the object's own, at wake
  bool isMoving = false;             ///< the last step moved

  void Awake() override;

  /// The stick's direction as a whole yaw in [-90, 270), or kNoInput.
  int32_t GetMoveMotion() const;
  /// One logic frame: moves along `yaw` turned by the camera, unless it is kNoInput, and sets the
  /// animator's "IsWalk" to whether it moved.
  void UpdateMoveMotion(int32_t yaw, float dt);
  /// Eases the camera toward its place behind the player by cameraSmooth per second.
  void UpdateCamera(float dt);
  void SetCameraAutoFollow(bool autoFollow) { cameraAutoFollow = autoFollow; }
  /// Stores the camera's place and puts the camera there at once (for any smoothing of 1 or more).
  void SetCameraInfo(engine::Vector3 offset, engine::Vector3 euler, int32_t smooth);
  bool IsMoving() const noexcept { return isMoving; }
};

}  // namespace quillon
