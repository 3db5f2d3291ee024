#pragma once
/// A third-person demo controller: a rigid body walked by the axes, a mouse-orbit camera, jump and skill
/// keys.

#include <string>
#include <vector>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/physics/Collision.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/camera/Camera.h"

namespace quillon {

/// Speeds up toward `MoveSpeed` while an axis is held and slows to rest without; walks along the camera's
/// view flattened to the ground. With a rigid body it applies its own gravity and jumps while grounded
/// (any lasting contact); without one it moves the node. The number keys 1, 2, ... set the animator
/// bools named in `Skills` for one frame. Reads the input directly. Main thread.
class ThirdPersonController final : public Extends<ThirdPersonController, engine::Behaviour>,
                                    public engine::CollisionListener {
 public:
  static const TypeInfo& StaticType();

  /// Speed lost per second without input, and gained with it.
  static constexpr float kBrake = 20;
  static constexpr float kAccelerate = 10;

  /// The main camera when unset at start.
  Ref<engine::Camera> FollowCamera;
  engine::Vector3 FollowOffset;
  float FollowDistance = 5;
  /// Top speed, units per second.
  float MoveSpeed = 10;
  float ScrollSpeed = 10;
  /// Degrees per second per unit of mouse axis.
  float RotationSpeed = 180;
  Ref<engine::Rigidbody> rigidbody_;
  Ref<engine::Animator> animator_;
  /// Camera pitch and yaw, degrees.
  float rotationX_ = 45;
  float rotationY_ = 0;
  /// The current speed.
  float moveSpeed_ = 0;
  bool UseBlendAnimationMode = false;
  /// Animator bools bound to the keys "1", "2", ...
  std::vector<std::string> Skills;
  std::string lastPlayedSkill_;
  /// The raw input (h, 0, v).
  engine::Vector3 moveDelta;
  bool grounded = false;
  float maxVelocityChange = 10;
  float gravity = 10;
  float jumpHeight = 2;

  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnCollisionStay(const engine::Collision& collision) override;

 private:
  void StepBody(engine::Rigidbody& body);
  void DriveAnimator(engine::Animator& animator);
  float VerticalSpeed() const;
};

}  // namespace quillon
