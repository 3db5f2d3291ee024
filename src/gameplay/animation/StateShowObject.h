#pragma once
/// Shows and hides parts of a model while a state plays.

#include <string>
#include <vector>

#include "platform/engine/animation/AnimatorController.h"

namespace quillon {

/// Paths are resolved from the animator's object, one child level per "/"-separated name; those that
/// resolve to nothing are skipped. Main thread.
class StateShowObject final : public Extends<StateShowObject, engine::StateMachineBehaviour> {
 public:
  static const TypeInfo& StaticType();

  std::vector<std::string> shows;
  std::vector<std::string> hides;
  /// Undo on leaving the state.
  bool restoreWhenExit = false;

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                    int32_t layer) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                   int32_t layer) override;

 private:
  static void Apply(engine::Animator& animator, const std::vector<std::string>& paths, bool active);
};

}  // namespace quillon
