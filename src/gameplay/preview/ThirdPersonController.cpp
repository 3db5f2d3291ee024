/*
 * Runs a character from mouse and axes, with physics in the fixed step and camera and animator in
 * LateUpdate. FixedUpdate turns input into orbit angles, facing and `moveSpeed_`, then either
 * hands them to StepBody or moves the node itself. `grounded` links the parts: StepBody uses and
 * clears it, OnCollisionStay sets it, and DriveAnimator reads it to choose the jump state.
 */
#include "gameplay/preview/ThirdPersonController.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/frame/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Mathf.h"

namespace quillon {

using engine::Input;
using engine::Vector3;

const TypeInfo& ThirdPersonController::StaticType() {
  using T = ThirdPersonController;
  static const TypeInfo type = ClassBuilder<T, engine::Behaviour>("Quillon.ThirdPersonController")
                                   .Field("FollowCamera", &T::FollowCamera)
                                   .Field("FollowOffset", &T::FollowOffset)
                                   .Field("FollowDistance", &T::FollowDistance)
                                   .Field("MoveSpeed", &T::MoveSpeed)
                                   .Field("ScrollSpeed", &T::ScrollSpeed)
                                   .Field("RotationSpeed", &T::RotationSpeed)
                                   .Field("UseBlendAnimationMode", &T::UseBlendAnimationMode)
                                   .Field("Skills", &T::Skills)
                                   .Field("maxVelocityChange", &T::maxVelocityChange)
                                   .Field("gravity", &T::gravity)
                                   .Field("jumpHeight", &T::jumpHeight)
                                   .Build();
  return type;
}

// References that are already set are kept; the lookups fill just the empty ones.
void ThirdPersonController::Start() {
  if (!FollowCamera) FollowCamera = engine::Camera::Main();
  if (!rigidbody_) rigidbody_ = GetComponent<engine::Rigidbody>();
  // StepBody adds gravity itself, so the engine's own would count it twice.
  if (rigidbody_) rigidbody_->useGravity = false;
  if (!animator_) animator_ = GetComponent<engine::Animator>();
}

void ThirdPersonController::FixedUpdate() {
  const float dt = engine::Time::DeltaTime();
  if (Input::GetMouseButton(1)) {
    // With RotationSpeed 180, an axis value of 0.5 and dt 0.02, the angle changes by 1.8 degrees.
    rotationX_ -= dt * Input::GetAxis("Mouse Y") * RotationSpeed;
    rotationY_ += dt * Input::GetAxis("Mouse X") * RotationSpeed;
  }
  const float h = Input::GetAxisRaw("Horizontal");
  const float v = Input::GetAxisRaw("Vertical");
  const Ref<engine::Transform> node = GetTransform();
  if (h == 0 && v == 0) {
    // At dt 0.02 a step takes off 0.4, so 10 falls to 0 in half a second; speeding up adds 0.2 a
    // step and takes a full second.
    moveSpeed_ = std::max(moveSpeed_ - kBrake * dt, 0.0f);
  } else {
    moveSpeed_ = std::min(moveSpeed_ + kAccelerate * dt, MoveSpeed);
    if (const Ref<engine::Camera> camera = FollowCamera) {
      // The input is read in camera space. Dropping y and normalizing again keeps a tilted camera
      // from shortening the direction; if nothing is left, the old facing stays.
      Vector3 facing = camera->GetTransform()->TransformDirection({h, 0, v});
      facing.y = 0;
      facing = facing.Normalized();
      if (facing.SqrMagnitude() > 0) node->SetForward(facing);
    }
  }
  moveDelta = {h, 0, v};
  if (const Ref<engine::Rigidbody> body = rigidbody_) {
    // Without a body the node coasts along its facing until `moveSpeed_` reaches 0.
    StepBody(*body);
  } else if (moveSpeed_ > 0) {
    node->SetPosition(node->Position() + node->Forward() * (dt * moveSpeed_));
  }
  FollowDistance -= dt * Input::GetAxis("Mouse ScrollWheel") * ScrollSpeed;
}

void ThirdPersonController::StepBody(engine::Rigidbody& body) {
  if (grounded) {
    // Without input the wanted velocity is zero at once, even while `moveSpeed_` is still falling.
    const Vector3 wanted =
        moveDelta.SqrMagnitude() > 0.0001f ? GetTransform()->Forward() * moveSpeed_ : Vector3();
    Vector3 change = wanted - body.Velocity();
    // Each axis is limited on its own. Going from 10 to -10 needs a change of -20, which is cut to
    // -10, so the turnabout takes two steps. Zeroing y leaves vertical speed to gravity and
    // jumping.
    change.x = engine::Mathf::Clamp(change.x, -maxVelocityChange, maxVelocityChange);
    change.z = engine::Mathf::Clamp(change.z, -maxVelocityChange, maxVelocityChange);
    change.y = 0;
    body.AddForce(change, engine::ForceMode::VelocityChange);
    if (Input::GetButton("Jump")) {
      Vector3 velocity = body.Velocity();
      // The launch speed that reaches `jumpHeight` is sqrt(2 * height * gravity): height 2 and
      // gravity 10 give about 6.3. The max keeps a negative product out of the root.
      velocity.y = std::sqrt(std::max(0.0f, 2 * jumpHeight * gravity));
      body.SetVelocity(velocity);
    }
  }
  // Scaled by mass, so the fall accelerates by `gravity` whatever the body weighs.
  body.AddForce({0, -gravity * body.mass, 0});
  // Cleared every step; a contact has to set it again through OnCollisionStay before the next step
  // may steer or jump.
  grounded = false;
}

void ThirdPersonController::OnCollisionStay(const engine::Collision& collision) {
  (void)collision;
  grounded = true;
}

float ThirdPersonController::VerticalSpeed() const { return rigidbody_ ? rigidbody_->Velocity().y : 0.0f; }

void ThirdPersonController::LateUpdate() {
  if (const Ref<engine::Camera> camera = FollowCamera) {
    const Ref<engine::Transform> eye = camera->GetTransform();
    // The rotation goes first because `Forward` below depends on it. At pitch 45 and distance 5
    // the camera stands about 3.5 above and 3.5 behind the offset point.
    eye->SetEulerAngles({rotationX_, rotationY_, 0});
    eye->SetPosition(GetTransform()->Position() + FollowOffset - eye->Forward() * FollowDistance);
  }
  if (const Ref<engine::Animator> animator = animator_) DriveAnimator(*animator);
}

void ThirdPersonController::DriveAnimator(engine::Animator& animator) {
  if (UseBlendAnimationMode) {
    animator.SetFloat("MoveSpeed", moveSpeed_);
  } else {
    animator.SetBool("IsWalk", moveDelta.SqrMagnitude() > 0.01f);
  }
  animator.SetBool("IsJump", !grounded);
  if (!grounded) {
    const float rising = VerticalSpeed();
    animator.SetFloat("JumpSpeed", rising);
    // 0 is rising, 1 falling or at the peak, and 2 on the ground.
    animator.SetInteger("JumpState", rising > 0 ? 0 : 1);
  } else {
    animator.SetInteger("JumpState", 2);
  }
  // Clearing before the key scan lets the same skill be set again in this very call.
  if (!lastPlayedSkill_.empty()) animator.SetBool(lastPlayedSkill_, false);
  // Index 0 maps to the key after Alpha0, so nine entries reach key 9 and later skills have no
  // key. The lowest pressed key wins, as the loop stops there.
  const size_t keys = std::min<size_t>(Skills.size(), 9);
  for (size_t i = 0; i < keys; ++i) {
    const auto key = static_cast<engine::KeyCode>(static_cast<int32_t>(engine::KeyCode::Alpha0) + 1 +
                                                  static_cast<int32_t>(i));
    if (!Input::GetKeyDown(key)) continue;
    animator.SetBool(Skills[i], true);
    lastPlayedSkill_ = Skills[i];
    break;
  }
}

}  // namespace quillon
