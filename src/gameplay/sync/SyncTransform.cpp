/*
 * Blends an object from its current pose to a received one over a fixed interval. SetTransform
 * captures the start pose and restarts the clock, and OnUpdate advances the blend, calls back when
 * time runs out and snaps one update later. The over_ flag carries that ending from one update to
 * the next.
 */
#include "gameplay/sync/SyncTransform.h"

#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

using engine::Quaternion;
using engine::Vector3;

const TypeInfo& SyncTransform::StaticType() {
  static const TypeInfo type = ClassBuilder<SyncTransform, UpdateBehaviourAtEnable>("Quillon.SyncTransform")
                                   .Field("interval", &SyncTransform::interval)
                                   .Build();
  return type;
}

void SyncTransform::OnEnable() {
  UpdateBehaviourAtEnable::OnEnable();
  const Ref<engine::Transform> node = GetTransform();
  elapse = 0;
  over_ = false;
  // Start and destination are equal, so enabling alone holds the object at its pose.
  startPosition = destPosition = node->Position();
  startRotation = destRotation = node->Rotation();
  rigid = GetComponent<engine::Rigidbody>();
}

void SyncTransform::SetTransform(Vector3 position, float rotation) {
  // Must come before the assignments: OnEnable sets the destination to the current pose and would
  // overwrite the received one.
  SetEnabled(true);
  const Ref<engine::Transform> node = GetTransform();
  elapse = 0;
  over_ = false;
  startPosition = node->Position();
  startRotation = node->Rotation();
  destPosition = position;
  destRotation = Quaternion::Euler(0, rotation, 0);
}

void SyncTransform::OnUpdate(float deltaTime) {
  const Ref<engine::Transform> node = GetTransform();
  if (over_) {
    // Writes the node directly even when a rigid body did the moving, so the object ends exactly
    // on the destination.
    node->SetPositionAndRotation(destPosition, destRotation);
    SetEnabled(false);
    return;
  }
  elapse += deltaTime;
  const float t = interval > 0 ? engine::Mathf::Min(1.0f, elapse / interval) : 1.0f;
  const Vector3 position = Vector3::Lerp(startPosition, destPosition, t);
  const Quaternion rotation = Quaternion::Lerp(startRotation, destRotation, t);
  if (rigid) {
    rigid->MovePosition(position);
    rigid->MoveRotation(rotation);
  } else {
    node->SetPositionAndRotation(position, rotation);
  }
  // The comparison is strict: an elapsed time equal to the interval already gives t = 1, but the
  // callback waits for the next update.
  over_ = elapse > interval || !(interval > 0);
  if (!over_) return;
  // A SetTransform made in this callback clears over_, so the next update starts a new blend
  // instead of snapping.
  if (const Ref<lua::LuaFunction> finished = onTransformFinished) finished->Invoke();
}

void SyncTransform::OnDestroyed() {
  rigid = nullptr;
  onTransformFinished = nullptr;
  UpdateBehaviourAtEnable::OnDestroyed();
}

}  // namespace quillon
