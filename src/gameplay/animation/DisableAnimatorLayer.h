#pragma once
/// Switches an animator layer off while a state plays.

#include <string>

#include "platform/engine/animation/AnimatorController.h"

/// Weight 0 for the named layer on entering the state, 1 on leaving it; an unknown name changes nothing.
/// Main thread.
class DisableAnimatorLayer final
    : public quillon::Extends<DisableAnimatorLayer, quillon::engine::StateMachineBehaviour> {
 public:
  static const quillon::TypeInfo& StaticType();

  std::string LayerName = "Down Layer";

  void OnStateEnter(quillon::engine::Animator& animator, const quillon::engine::AnimatorStateInfo& state,
                    int32_t layer) override;
  void OnStateExit(quillon::engine::Animator& animator, const quillon::engine::AnimatorStateInfo& state,
                   int32_t layer) override;

 private:
  void SetWeight(quillon::engine::Animator& animator, float weight) const;
};
