/*
 * Walks an avatar toward a received position and yaw, one step per update while enabled.
 * SetTransform stores the destination and enables the component; Step reads it, moves the node
 * through Place and disables the component on arrival. The chase speed is kept between steps and
 * is not reset on arrival, so a new destination continues from the speed already reached. The
 * interpolating variant shares the destination, Place and the enable cycle, but replaces the step
 * itself.
 */
#include "gameplay/sync/SyncAvtarTransform.h"

#include "core/config/GameConfig.h"
#include "core/extensions/TransformExtension.h"
#include "core/tools/MathTool.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/GameObject.h"
#include "scene/utility/Utility.h"

namespace quillon {

using engine::Vector3;

namespace {

constexpr float kGroundProbe = 10;  // the ground is looked for this far above and below

}  // namespace

const TypeInfo& SyncAvtarTransform::StaticType() {
  using S = SyncAvtarTransform;
  static const TypeInfo type = ClassBuilder<S, UpdateBehaviourAtEnable>("Quillon.SyncAvtarTransform")
                                   .Field("moveSpeed", &S::moveSpeed)
                                   .Field("accelerate", &S::accelerate)
                                   .Field("followDelay", &S::followDelay)
                                   .Field("fixedSpeed", &S::fixedSpeed)
                                   .Field("lockOnGround", &S::lockOnGround)
                                   .Field("distanceErrorFactor", &S::distanceErrorFactor)
                                   .Field("avatarAnimation", &S::avatarAnimation)
                                   .Field("jumpController", &S::jumpController)
                                   .Build();
  return type;
}

const TypeInfo& SyncAvtarTransformLerp::StaticType() {
  using S = SyncAvtarTransformLerp;
  static const TypeInfo type = ClassBuilder<S, SyncAvtarTransform>("Quillon.SyncAvtarTransformLerp")
                                   .Field("lerpSmooth", &S::lerpSmooth)
                                   .Field("stopDistanceThreshold", &S::stopDistanceThreshold)
                                   .Build();
  return type;
}

void SyncAvtarTransform::Awake() {
  UpdateBehaviourAtEnable::Awake();
  const Ref<engine::Transform> node = GetTransform();
  destPosition = node->Position();
  destYaw = node->EulerAngles().y;
  // The replacement covers the default of 0 and negative values too.
  if (distanceErrorFactor < 0.001f) distanceErrorFactor = GameConfig::distanceErrorFactor;
}

void SyncAvtarTransform::SetTransform(Vector3 position, float yaw, float minY) {
  // The probe runs first, so with minY above 0 only its x and z survive the next statement. There,
  // a node at height 2 with a minY of 3 gets a destination height of 3.
  if (lockOnGround && !Jumping()) position = Utility::FindPositionUpDownRay(position, kGroundProbe);
  destPosition = minY > 0
                     ? Vector3(position.x, engine::Mathf::Max(GetTransform()->Position().y, minY), position.z)
                     : position;
  destYaw = yaw;
  SetEnabled(true);
}

void SyncAvtarTransform::Stop() {
  const Ref<engine::Transform> node = GetTransform();
  // The pose is set on the node itself, not through Place: here the yaw turns the node, while a
  // step hands it to the avatar animation.
  node->SetPosition(destPosition);
  TransformExtension::SetYaw(node, destYaw);
  SetEnabled(false);
}

void SyncAvtarTransform::Step(float dt) {
  const Ref<engine::Transform> node = GetTransform();
  const Vector3 position = node->Position();
  const Vector3 diff = destPosition - position;
  const float flatSq = diff.x * diff.x + diff.z * diff.z;
  // Arrival is judged on the ground plane, within 0.01 units (0.0001 squared). A remaining height
  // difference does not keep the chase going; the final Place closes it.
  if (flatSq < 0.0001f) {
    // Disabled before the callback, because a SetTransform made inside it enables the component
    // again and a later disable would cancel that new chase.
    SetEnabled(false);
    // Placed before the call, so that a SetTransform made inside it starts from the destination.
    const Ref<lua::LuaFunction> finished = onTransformFinished;
    Place(destPosition, 0, destYaw);
    if (finished) finished->Invoke();
    return;
  }
  const float distance = diff.Magnitude();
  float aimed = fixedSpeed;
  if (!(fixedSpeed > 0)) {
    // With the defaults, a gap of 3 units over 0.3 s asks for 10 units a second and is used as is;
    // a gap of 0.9 asks for 3, which is below 5, and becomes 5.5.
    const float exact = distance / followDelay;
    // A small gap is still closed at no less than half the reference speed.
    aimed = exact >= moveSpeed ? exact : exact + 0.5f * moveSpeed;
  }
  // The aimed speed is approached, not taken over at once: an acceleration of 10 and a dt of 0.02
  // pass an allowance of 0.2 for this step.
  currentMoveSpeed = MathTool::AdvanceValue(currentMoveSpeed, aimed, accelerate * dt);
  const float step = currentMoveSpeed * dt;
  // A step that would cover the horizontal gap lands on the destination instead of overshooting.
  // The division cannot meet a zero distance, since flatSq is at least 0.0001 here.
  Vector3 next = step * step >= flatSq ? destPosition : position + diff * (step / distance);
  if (lockOnGround) {
    if (Jumping()) {
      // Applies to a landing step as well, so the destination height does not cut a jump short.
      next.y = position.y;
    } else {
      next = Utility::FindPositionUpDownRay(next, kGroundProbe);
    }
  }
  // While chasing, the avatar faces its direction of travel; the received yaw is used only on
  // arrival.
  Place(next, currentMoveSpeed, MathTool::Dir2Yaw(diff.x, diff.z));
}

void SyncAvtarTransform::Place(Vector3 position, float speed, float yaw) {
  GetTransform()->SetPosition(position);
  if (const Ref<AvatarAnimation> animation = avatarAnimation) animation->SetVelocity(speed, yaw);
}

void SyncAvtarTransform::OnDestroyed() {
  avatarAnimation = nullptr;
  onTransformFinished = nullptr;
  jumpController = nullptr;
  UpdateBehaviourAtEnable::OnDestroyed();
}

// Each step covers a share of the remaining gap, 12 * 0.02 = 0.24 with the default rate and a dt
// of 0.02. The gap shrinks without closing, so the stop threshold is what ends the glide.
void SyncAvtarTransformLerp::Step(float dt) {
  const Vector3 position = GetTransform()->Position();
  const Vector3 diff = destPosition - position;
  Vector3 next;
  float speed = 0;
  float yaw = destYaw;
  if (diff.x * diff.x + diff.z * diff.z < stopDistanceThreshold * stopDistanceThreshold) {
    SetEnabled(false);
    next = destPosition;
  } else {
    next = Vector3::Lerp(position, destPosition, lerpSmooth * dt);
    yaw = MathTool::Dir2Yaw(diff.x, diff.z);
    // The animation is told the reference speed, not the speed of the glide, which falls as the
    // gap shrinks.
    speed = moveSpeed;
  }
  // Replaces the interpolated height and, on arrival, the received one.
  next.y = Utility::GetYFromNavMesh(next);
  Place(next, speed, yaw);
}

}  // namespace quillon
