/*
 * Turns the chosen bone to face the target in LateUpdate, working from the two positions afresh on
 * each call and keeping no state between frames.
 */
#include "platform/engine/animation/HeadLookController.h"

#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

const TypeInfo& HeadLookController::StaticType() {
  static const TypeInfo type = ClassBuilder<HeadLookController, Behaviour>("Engine.HeadLookController")
                                   .Field("target", &HeadLookController::target)
                                   .Field("head", &HeadLookController::head)
                                   .Build();
  return type;
}

void HeadLookController::LateUpdate() {
  if (!target) return;
  const Ref<Transform> bone = head ? head : GetTransform();
  const Vector3 toward = target->Position() - bone->Position();
  // Coinciding positions give no direction to face, so the bone then keeps its rotation.
  if (toward.SqrMagnitude() > 0) bone->SetForward(toward);
}

}  // namespace quillon::engine
