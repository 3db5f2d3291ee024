/*
 * Switches off the layer named in LayerName while the state carrying this behaviour is active:
 * entry sets its weight to 0, exit to 1. The exit does not bring back an earlier weight, so a
 * layer that was at 0.5 comes out at 1.
 */
#include "gameplay/animation/DisableAnimatorLayer.h"

#include "platform/engine/animation/Animator.h"

using namespace quillon;

const TypeInfo& DisableAnimatorLayer::StaticType() {
  static const TypeInfo type =
      ClassBuilder<DisableAnimatorLayer, engine::StateMachineBehaviour>("DisableAnimatorLayer")
          .Field("LayerName", &DisableAnimatorLayer::LayerName)
          .Build();
  return type;
}

void DisableAnimatorLayer::SetWeight(engine::Animator& animator, float weight) const {
  const int32_t index = animator.GetLayerIndex(LayerName);
  // A name that matches no layer gives a negative index and changes nothing.
  if (index >= 0) animator.SetLayerWeight(index, weight);
}

void DisableAnimatorLayer::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&,
                                        int32_t) {
  SetWeight(animator, 0);
}

void DisableAnimatorLayer::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&,
                                       int32_t) {
  SetWeight(animator, 1);
}
