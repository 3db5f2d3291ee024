/*
 * Start and OnUpdate share Place for the position, and each update recomputes it in full from the
 * target, without smoothing.
 */
#include "gameplay/effects/ShieldFollow.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

const TypeInfo& ShieldFollow::StaticType() {
  static const TypeInfo type = ClassBuilder<ShieldFollow, UpdateBehaviourAtEnable>("Quillon.ShieldFollow")
                                   .Field("target", &ShieldFollow::target)
                                   .Field("distance", &ShieldFollow::distance)
                                   .Field("smothing", &ShieldFollow::smothing)
                                   .Build();
  return type;
}

// Dereferences target unchecked, so callers must test it first.
void ShieldFollow::Place() { GetTransform()->SetPosition(target->Position() + target->Forward() * distance); }

void ShieldFollow::Start() {
  // Sets the position only; rotation and scale wait for the first update.
  if (target) Place();
}

void ShieldFollow::OnUpdate(float) {
  if (!target || !Enabled()) return;
  Place();
  const Ref<engine::Transform> self = GetTransform();
  self->SetRotation(target->Rotation());
  // This copies the local scale, so scaling on the target's parents is not carried over.
  self->SetLocalScale(target->LocalScale());
}

}  // namespace quillon
