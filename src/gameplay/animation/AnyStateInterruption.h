#pragma once
/// Leaves a state reached from any state as soon as an unrelated parameter changes.

#include <string>

#include "platform/engine/animation/AnimatorController.h"

/// Fires at most once per entry into its state. The parameter lists are texts searched for each
/// parameter's name (a substring test, so any separator serves). Main thread.
class AnyStateInterruption final
    : public quillon::Extends<AnyStateInterruption, quillon::engine::StateMachineBehaviour> {
 public:
  static const quillon::TypeInfo& StaticType();

  /// Cross-fade length in cycles; 0 plays the exit state at once.
  float transitionDuration = 0;
  std::string exitStateName;
  /// Parameters whose changes do not count.
  std::string ignoreParamerters;
  /// Parameters set back to their defaults on leaving.
  std::string changeParameters;

  void OnStateEnter(quillon::engine::Animator& animator, const quillon::engine::AnimatorStateInfo& state,
                    int32_t layer) override;
  void OnStateUpdate(quillon::engine::Animator& animator, const quillon::engine::AnimatorStateInfo& state,
                     int32_t layer) override;

 private:
  bool isTransitionOut = false;
};
