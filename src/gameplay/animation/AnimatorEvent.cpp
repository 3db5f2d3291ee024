/*
 * Forwards the entry and exit of an animator state to one script function, with the event's name
 * as first argument so the script can tell them apart. Without a function nothing is reported, but
 * an entry can still disable the animator.
 */
#include "gameplay/animation/AnimatorEvent.h"

#include "platform/engine/animation/Animator.h"

namespace quillon {

const TypeInfo& AnimatorEvent::StaticType() {
  static const TypeInfo type =
      ClassBuilder<AnimatorEvent, engine::StateMachineBehaviour>("Quillon.AnimatorEvent")
          .Field("disableWhenEnter", &AnimatorEvent::disableWhenEnter)
          .Field("callback", &AnimatorEvent::callback)
          .Build();
  return type;
}

void AnimatorEvent::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                                 int32_t layer) {
  if (const Ref<lua::LuaFunction> call = callback)
    call->Invoke("stateEnter", RefTo(&animator), state.shortNameHash, layer);
  // Comes after the call, so the script still sees the animator as it was on entry.
  if (disableWhenEnter) animator.SetEnabled(false);
}

void AnimatorEvent::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                                int32_t layer) {
  if (const Ref<lua::LuaFunction> call = callback)
    call->Invoke("stateExit", RefTo(&animator), state.shortNameHash, layer);
}

}  // namespace quillon
