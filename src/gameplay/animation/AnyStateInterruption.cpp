/*
 * Checks every parameter against its default on each update of the state, and at the first one
 * that is off and not ignored sends layer 0 to the exit state. The flag set then stays until the
 * next entry, since updates can go on while a cross-fade leaves the state.
 */
#include "gameplay/animation/AnyStateInterruption.h"

#include "gameplay/animation/AnimatorExtension.h"
#include "platform/engine/animation/Animator.h"

using namespace quillon;

const TypeInfo& AnyStateInterruption::StaticType() {
  static const TypeInfo type =
      ClassBuilder<AnyStateInterruption, engine::StateMachineBehaviour>("AnyStateInterruption")
          .Field("transitionDuration", &AnyStateInterruption::transitionDuration)
          .Field("exitStateName", &AnyStateInterruption::exitStateName)
          .Field("ignoreParamerters", &AnyStateInterruption::ignoreParamerters)
          .Field("changeParameters", &AnyStateInterruption::changeParameters)
          .Build();
  return type;
}

void AnyStateInterruption::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int32_t) {
  isTransitionOut = false;
}

void AnyStateInterruption::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&,
                                         int32_t) {
  if (isTransitionOut || exitStateName.empty()) return;
  bool changed = false;
  for (int32_t i = 0; i < animator.parameterCount() && !changed; ++i) {
    const engine::AnimatorControllerParameter parameter = animator.GetParameter(i);
    // The list is searched for the name, not the reverse: "MoveSpeed,DirZ" covers DirZ, and also a
    // parameter named Speed.
    if (ignoreParamerters.find(parameter.name) != std::string::npos) continue;
    changed = AnimatorExtension::DiffersFromDefault(animator, parameter);
  }
  if (!changed) return;
  isTransitionOut = true;
  if (transitionDuration > 0) {
    animator.CrossFade(exitStateName, transitionDuration, 0);
  } else {
    animator.Play(exitStateName, 0);
  }
  // Only listed parameters are reset; the others keep their values for the exit state's own
  // transitions.
  for (int32_t i = 0; i < animator.parameterCount(); ++i) {
    const engine::AnimatorControllerParameter parameter = animator.GetParameter(i);
    if (changeParameters.find(parameter.name) != std::string::npos)
      AnimatorExtension::ResetToDefault(animator, parameter);
  }
}
