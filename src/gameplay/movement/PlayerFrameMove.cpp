/*
 * Samples an input direction, steps the player by it and places the camera, each in a call of its
 * own. The yaw returned by GetMoveMotion is the sole link between sampling and stepping, so
 * UpdateMoveMotion can equally take a yaw that came from elsewhere. Input is turned by the stored
 * cameraRotation, not by the angle the scene's camera has at that moment. With cameraAutoFollow
 * off, a step leaves the camera alone and the caller has to run UpdateCamera itself.
 */
#include "gameplay/movement/PlayerFrameMove.h"

#include <cmath>
#include <limits>

#include "platform/engine/device/Device.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "scene/utility/Utility.h"
#include "ui/input/VirtualInput.h"

namespace quillon {

using engine::Vector3;

const TypeInfo& PlayerFrameMove::StaticType() {
  static const TypeInfo type = ClassBuilder<PlayerFrameMove, engine::Behaviour>("PlayerFrameMove")
                                   .Field("playerCamera", &PlayerFrameMove::playerCamera)
                                   .Field("cameraOffset", &PlayerFrameMove::cameraOffset)
                                   .Field("cameraRotation", &PlayerFrameMove::cameraRotation)
                                   .Field("cameraSmooth", &PlayerFrameMove::cameraSmooth)
                                   .Field("cameraAutoFollow", &PlayerFrameMove::cameraAutoFollow)
                                   .Field("animator", &PlayerFrameMove::animator)
                                   .Field("fixedTran", &PlayerFrameMove::fixedTran)
                                   .Field("isMoving", &PlayerFrameMove::isMoving)
                                   .Build();
  return type;
}

void PlayerFrameMove::Awake() {
  if (!playerCamera) playerCamera = engine::Camera::Main();
  animator = GetComponentInChildren<engine::Animator>(true);
  fixedTran = GetComponent<FixedTransform>();
}

int32_t PlayerFrameMove::GetMoveMotion() const {
  float h = 0;
  float v = 0;
  if (engine::Device::IsMobilePlatform()) {
    h = VirtualInputManager::GetAxis("Horizontal");
    v = VirtualInputManager::GetAxis("Vertical");
  } else {
    h = engine::Input::GetAxis("Horizontal");
    v = engine::Input::GetAxis("Vertical");
  }
  // Whatever exceeds the smallest positive float counts as input, so there is no dead zone here.
  // The negated comparisons also take NaN on both axes as rest.
  constexpr float kTiny = std::numeric_limits<float>::denorm_min();
  if (!(std::fabs(h) > kTiny) && !(std::fabs(v) > kTiny)) return kNoInput;
  return static_cast<int32_t>(Utility::dir2yaw(h, v));
}

void PlayerFrameMove::UpdateMoveMotion(int32_t yaw, float dt) {
  const bool moving = yaw != kNoInput;
  // Both angles lose their fraction and the sum is not wrapped: yaw 200 with a camera angle of
  // 300.7 gives 500.
  if (moving && fixedTran) fixedTran->Move(yaw + static_cast<int32_t>(cameraRotation.y), dt);
  if (animator) animator->SetBool("IsWalk", moving);
  isMoving = moving;
  if (cameraAutoFollow) UpdateCamera(dt);
}

void PlayerFrameMove::UpdateCamera(float dt) {
  if (!playerCamera) return;
  const Ref<engine::Transform> eye = playerCamera->GetTransform();
  eye->SetEulerAngles(cameraRotation);
  const Vector3 place = GetTransform()->Position() + cameraOffset;
  // The rotation is set at once and only the position eases: at smoothing 10 and a dt of 0.02 it
  // covers a fifth of the remaining way.
  eye->SetPosition(Vector3::Lerp(eye->Position(), place, static_cast<float>(cameraSmooth) * dt));
}

void PlayerFrameMove::SetCameraInfo(Vector3 offset, Vector3 euler, int32_t smooth) {
  cameraOffset = offset;
  cameraRotation = euler;
  cameraSmooth = smooth;
  UpdateCamera(1);
}

}  // namespace quillon
