/*
 * Runs one movement step per update: choose the input, check for a slide, walk or rest, then pass
 * the result to the camera and the animation. CheckSliding keeps the timer that decides whether
 * Walk may run, and Rest carries out the slide as well as the stop. Walk drives the first of
 * capsule, rigid body and bare node that exists. The speed lives in currentMoveSpeed between
 * steps, so acceleration builds up across them.
 */
#include "gameplay/movement/PlayerMovementRealtime.h"

#include <cmath>

#include "base/Numbers.h"
#include "core/tools/MathTool.h"
#include "platform/engine/math/LayerMask.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/physics/Physics.h"
#include "ui/input/VirtualInput.h"

namespace quillon {

using engine::Vector2;
using engine::Vector3;

const TypeInfo& PlayerMovementRealtime::StaticType() {
  using P = PlayerMovementRealtime;
  static const TypeInfo type = ClassBuilder<P, UpdateBehaviourAtEnable>("Quillon.PlayerMovementRealtime")
                                   .Field("target", &P::target)
                                   .Field("cameraFollow", &P::cameraFollow)
                                   .Field("avatarAnimation", &P::avatarAnimation)
                                   .Field("yawSamplerStep", &P::yawSamplerStep)
                                   .Field("maxMoveSpeed", &P::maxMoveSpeed)
                                   .Field("accelerate", &P::accelerate)
                                   .Field("rigidbody", &P::rigidbody)
                                   .Field("camera", &P::camera)
                                   .Field("characterController", &P::characterController)
                                   .Field("joystickMoveThrehold", &P::joystickMoveThrehold)
                                   .Field("isNavigating", &P::isNavigating)
                                   .Field("sleepThreshold", &P::sleepThreshold)
                                   .Field("isMovable", &P::isMovable)
                                   .Field("gravity", &P::gravity)
                                   .Field("isAutoMovable", &P::isAutoMovable)
                                   .Field("slopeLimit", &P::slopeLimit)
                                   .Field("slidingTime", &P::slidingTime)
                                   .Field("slidingLayerMask", &P::slidingLayerMask)
                                   .Field("enableEngineInput", &P::enableEngineInput)
                                   .Build();
  return type;
}

void PlayerMovementRealtime::Start() {
  // Called even when target is already assigned, because it also looks up the capsule and the
  // rigid body.
  SetTarget(target ? target : GetTransform());
  if (!camera) camera = engine::Camera::Main();
  autoMoveDelta = Vector2();
  if (slidingLayerMask == 0) slidingLayerMask = engine::LayerMask::GetMask({"Default", "Terrain"});
}

void PlayerMovementRealtime::OnUpdate(float deltaTime) {
  if (!target || !std::isfinite(deltaTime)) return;
  UpdateMotion(deltaTime);
  if (const Ref<CameraFollow> follow = cameraFollow) {
    // Walking toward the camera would spin it round; it holds its yaw instead.
    const bool towardCamera =
        isWalking && lastKeyboardDelta.y < 0 && engine::Mathf::Abs(lastKeyboardDelta.x) < 0.2f;
    follow->canAutoRotate = !towardCamera;
    follow->ManualUpdate(deltaTime);
  }
  if (const Ref<AvatarAnimation> animation = avatarAnimation)
    animation->SetVelocity(isWalking ? currentMoveSpeed : 0.0f, static_cast<float>(lastMoveYaw));
}

// Performs a whole step, and OnUpdate already calls it, so a further call moves the avatar once
// more. Blocked movement becomes zero input instead of a return, since gravity, slides and the
// stop in Rest must still run.
void PlayerMovementRealtime::UpdateMotion(float deltaTime) {
  // A broken step would put NaN into the speed and the position, and they would never recover.
  if (!target || !std::isfinite(deltaTime)) return;
  Vector2 input;
  if (!isMovable) {
    input = Vector2();
  } else if (isAutoMovable) {
    input = autoMoveDelta;
  } else {
    input = SampleInput();
  }
  HandleMovement(input.x, input.y, deltaTime);
}

Vector2 PlayerMovementRealtime::SampleInput() const {
  Vector2 input(keyH, keyV);
  if (VirtualInputManager::isMobileInput())
    input = Vector2(VirtualInputManager::GetAxis("Horizontal"), VirtualInputManager::GetAxis("Vertical"));
  // A round dead zone; beyond it the stick's magnitude is kept as it is.
  if (input.x * input.x + input.y * input.y < joystickMoveThrehold * joystickMoveThrehold) return Vector2();
  return input;
}

void PlayerMovementRealtime::HandleMovement(float h, float v, float dt) {
  lastKeyboardDelta = Vector2(h, v);
  isWalking =
      engine::Mathf::Abs(h) > engine::Mathf::Epsilon || engine::Mathf::Abs(v) > engine::Mathf::Epsilon;
  if (slidingTime > 0) CheckSliding(dt);
  // Held input cannot interrupt a slide, except in its last hundredth of a second.
  if (slidingElapse < 0.01f && isWalking) {
    Walk(h, v, dt);
  } else {
    Rest(dt);
  }
}

void PlayerMovementRealtime::Walk(float h, float v, float dt) {
  currentMoveSpeed = MathTool::AdvanceValue(currentMoveSpeed, maxMoveSpeed, accelerate * dt);
  const float cameraYaw = camera ? camera->GetTransform()->EulerAngles().y : 0.0f;
  const auto yaw = SaturatingCast<int32_t>(MathTool::FormatDegree(cameraYaw + MathTool::Dir2Yaw(h, v)));
  // Truncates toward zero: with a step of 10, 127 becomes 120 and -127 becomes -120.
  lastMoveYaw = yaw - yaw % YawStep();
  // The avatar moves along exactly the yaw the scripts report to the server.
  const Vector3 direction = MathTool::Yaw2Dir(static_cast<float>(lastMoveYaw));
  if (characterController) {
    // Here gravity is a constant fall speed: -10 gives a drop of 0.2 for a dt of 0.02, however
    // long the fall lasts.
    characterController->Move(direction * currentMoveSpeed * dt + Vector3(0, gravity * dt, 0));
  } else if (!rigidbody) {
    target->SetPosition(target->Position() + direction * currentMoveSpeed * dt);
  } else {
    Vector3 velocity = direction * (currentMoveSpeed + 0.1f);
    // Eases the vertical speed toward gravity instead of adding to it: at a dt of 0.02 and gravity
    // -10, a speed of 0 becomes -0.2 and one of -5 becomes -5.1.
    velocity.y = rigidbody->useGravity ? engine::Mathf::Lerp(rigidbody->Velocity().y, gravity, dt) : 0.0f;
    rigidbody->SetVelocity(velocity);
  }
}

// Also runs during a slide with input held. Unless navigating, the speed drops to 0, so the next
// walk accelerates from rest.
void PlayerMovementRealtime::Rest(float dt) {
  const bool sliding = slidingElapse > 0;
  if (characterController) {
    const Vector3 slide = sliding ? slidingDirection * dt : Vector3::Zero();
    characterController->Move(Vector3(slide.x, gravity * dt, slide.z));
  }
  // Returns before the rigid body is touched, so a velocity set elsewhere survives, and a later
  // walk starts at full speed.
  if (isNavigating) {
    currentMoveSpeed = maxMoveSpeed;
    return;
  }
  currentMoveSpeed = 0;
  if (rigidbody) {
    const float fall = rigidbody->Velocity().y;
    rigidbody->SetVelocity(sliding ? Vector3(slidingDirection.x, fall, slidingDirection.z)
                                   : Vector3(0, fall, 0));
  }
}

// Counts a running slide down and probes the ground only once it has run out, so the direction
// stays fixed for the whole slide. If the ground is still too steep, a new slide begins in the
// same step.
void PlayerMovementRealtime::CheckSliding(float dt) {
  slidingElapse = engine::Mathf::Max(0.0f, slidingElapse - dt);
  if (slidingElapse > 0) return;
  const float radius = characterController ? characterController->radius : 0.2f;
  const Vector3 origin = target->Position() + Vector3(0, radius + 0.1f, 0);
  engine::RaycastHit hit;
  if (!engine::Physics::SphereCast(origin, radius, Vector3::Down(), hit, 1, slidingLayerMask)) return;
  const Vector3 normal = hit.normal;
  // The dot product is the cosine of the slope: with a limit of 40 degrees (0.766), a 30-degree
  // slope gives 0.866 and is walkable, while a 50-degree one gives 0.643 and slides.
  if (Vector3::Dot(normal, Vector3::Up()) >= engine::Mathf::Cos(slopeLimit * engine::Mathf::Deg2Rad)) return;
  slidingElapse = slidingTime;
  // Crossing twice yields the downhill direction within the surface: normal (0.8, 0.6, 0) gives
  // (0.6, -0.8, 0). Rest uses x and z alone and leaves the vertical part to the fall.
  slidingDirection = Vector3::Cross(normal, Vector3::Cross(normal, Vector3::Up())).Normalized();
}

void PlayerMovementRealtime::SetTarget(const Ref<engine::Transform>& newTarget) {
  target = newTarget;
  if (!newTarget) {
    characterController = nullptr;
    rigidbody = nullptr;
    return;
  }
  // Components assigned beforehand are kept and only empty fields are looked up. Passing null
  // clears both, so the next target is searched afresh.
  if (!characterController) characterController = newTarget->GetComponent<engine::CharacterController>();
  if (!rigidbody) rigidbody = newTarget->GetComponent<engine::Rigidbody>();
}

void PlayerMovementRealtime::SetLastMoveYaw(int32_t yaw) { lastMoveYaw = yaw - yaw % YawStep(); }

void PlayerMovementRealtime::SetEnable(bool enable) {
  if (Enabled() != enable) SetEnabled(enable);
}

void PlayerMovementRealtime::OnDisable() {
  UpdateBehaviourAtEnable::OnDisable();
  // No further step refreshes these while disabled, so without the reset IsWalking could go on
  // answering true.
  isWalking = false;
  lastKeyboardDelta = Vector2();
}

void PlayerMovementRealtime::OnDestroyed() {
  target = nullptr;
  cameraFollow = nullptr;
  avatarAnimation = nullptr;
  rigidbody = nullptr;
  camera = nullptr;
  characterController = nullptr;
  UpdateBehaviourAtEnable::OnDestroyed();
}

}  // namespace quillon
