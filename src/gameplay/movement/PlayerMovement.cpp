/*
 * Moves the player's node in two alternating modes: a glide to destPosition and a prediction from
 * held input. SetTransform starts the glide by clearing isOffline; coming close to the destination
 * sets it again and refills the prediction time. UpdateMotion only records the direction and
 * whether input is held, and UpdateMovement applies that frame after frame, so a sample stays in
 * force until the next one. While a glide runs, input is recorded but does not move the node.
 */
#include "gameplay/movement/PlayerMovement.h"

#include "base/Numbers.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/GameObject.h"
#include "scene/utility/Utility.h"
#include "ui/input/VirtualInput.h"

namespace quillon {

using engine::Vector3;

const TypeInfo& PlayerMovement::StaticType() {
  using P = PlayerMovement;
  static const TypeInfo type = ClassBuilder<P, engine::Behaviour>("Quillon.PlayerMovement")
                                   .Field("moveSpeed_", &P::moveSpeed_)
                                   .Field("offlineMoveTimeLimit", &P::offlineMoveTimeLimit)
                                   .Field("useLerpMotion", &P::useLerpMotion)
                                   .Field("lerpSmooth", &P::lerpSmooth)
                                   .Field("cameraOffset_", &P::cameraOffset_)
                                   .Field("cameraRotation_", &P::cameraRotation_)
                                   .Field("cameraSmooth_", &P::cameraSmooth_)
                                   .Field("avtarAni", &P::avtarAni)
                                   .Field("cameraFollow", &P::cameraFollow)
                                   .Build();
  return type;
}

void PlayerMovement::Awake() {
  camera_ = engine::Camera::Main();
  destPosition = GetTransform()->Position();
}

void PlayerMovement::Update() { UpdateMovement(engine::Time::DeltaTime()); }

void PlayerMovement::SetTransform(Vector3 position, float) {
  destPosition = position;
  isOffline = false;
}

void PlayerMovement::UpdateMotion(float) {
  float h = 0;
  float v = 0;
  if (engine::Device::IsMobilePlatform()) {
    h = VirtualInputManager::GetAxis("Horizontal");
    v = VirtualInputManager::GetAxis("Vertical");
  } else {
    h = engine::Input::GetAxisRaw("Horizontal");
    v = engine::Input::GetAxisRaw("Vertical");
  }
  keyboardHold_ = h != 0 || v != 0;
  // Releasing the input leaves moveYaw_ as it was, so GetLastMoveYaw still answers the last
  // direction walked.
  if (!keyboardHold_) {
    if (cameraFollow) cameraFollow->canAutoRotate = true;
    return;
  }
  // Pulling almost straight back, such as h 0.1 and v -1, stops the camera's auto-rotation; h 0.5
  // with the same v allows it.
  if (cameraFollow) cameraFollow->canAutoRotate = !(v < 0 && engine::Mathf::Abs(h) < 0.2f);
  if (camera_) cameraRotation_ = camera_->GetTransform()->EulerAngles();
  // Both parts are truncated and the sum is left unwrapped, as the server expects it.
  moveYaw_ = SaturatingCast<int32_t>(Utility::dir2yaw(h, v)) + SaturatingCast<int32_t>(cameraRotation_.y);
}

void PlayerMovement::UpdateMovement(float dt) {
  const Ref<engine::Transform> node = GetTransform();
  if (!isOffline) {
    // The constant-speed glide stops at the destination instead of stepping past it.
    const Vector3 position = useLerpMotion
                                 ? Vector3::Lerp(node->Position(), destPosition, lerpSmooth * dt)
                                 : Vector3::MoveTowards(node->Position(), destPosition, moveSpeed_ * dt);
    node->SetPosition(position);
    // A lerp only nears its goal, so arrival needs a tolerance. The node is not snapped: it may
    // stay up to 0.4 short of destPosition, and prediction continues from there.
    if (Vector3::Distance(position, destPosition) <= 0.4f) {
      offlineElapse = 0;
      isOffline = true;
    }
  } else if (keyboardHold_) {
    // Time counts just while input is held, and only an arrival resets it. With the limit at 1, a
    // second of held input ends the prediction until the next arrival.
    offlineElapse += dt;
    if (offlineElapse < offlineMoveTimeLimit) {
      const float speed = engine::Mathf::Max(1.0f, moveSpeed_ * 0.5f);
      const Vector3 direction = Utility::yaw2dir(static_cast<float>(moveYaw_));
      if (avtarAni) avtarAni->SetVelocity(direction * speed);
      node->SetPosition(node->Position() + direction * speed * dt);
    }
  }
  // The camera is updated after the node has moved, so that it can work with this frame's
  // position.
  if (const Ref<CameraFollow> follow = cameraFollow) follow->ManualUpdate(dt);
}

void PlayerMovement::SetEnable(bool enable) {
  if (Enabled() != enable) SetEnabled(enable);
}

void PlayerMovement::OnDestroyed() {
  camera_ = nullptr;
  avtarAni = nullptr;
  cameraFollow = nullptr;
  updateCamera = nullptr;
  engine::Behaviour::OnDestroyed();
}

}  // namespace quillon
