/*
 * Carries an object along at the velocity last given to setTransform, adding it to the position in
 * each physics step until stop or a new velocity changes it.
 */
#include "gameplay/sync/SyncMotion.h"

#include "core/extensions/TransformExtension.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

using engine::Vector3;

const TypeInfo& SyncMotion::StaticType() {
  static const TypeInfo type = ClassBuilder<SyncMotion, engine::Behaviour>("SyncMotion")
                                   .Field("moveSpeed", &SyncMotion::moveSpeed)
                                   .Build();
  return type;
}

void SyncMotion::setTransform(Vector3, float rotation, Vector3 velocity) {
  moveSpeed = velocity;
  TransformExtension::SetYaw(GetTransform(), rotation);
}

void SyncMotion::FixedUpdate() {
  // Below 0.001 units a second the object counts as resting and its position is not written.
  if (moveSpeed.Magnitude() < 0.001f) return;
  const Ref<engine::Transform> node = GetTransform();
  node->SetPosition(node->Position() + moveSpeed * engine::Time::FixedDeltaTime());
}

}  // namespace quillon
