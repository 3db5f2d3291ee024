#pragma once
/// Reports a state's entry and exit to a script.

#include "platform/engine/animation/AnimatorController.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

/// Calls `callback("stateEnter" or "stateExit", animator, shortNameHash, layerIndex)`. Main thread.
class AnimatorEvent final : public Extends<AnimatorEvent, engine::StateMachineBehaviour> {
 public:
  static const TypeInfo& StaticType();

  /// Disable the animator once the entry is reported.
  bool disableWhenEnter = false;
  Ref<lua::LuaFunction> callback;

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                    int32_t layer) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                   int32_t layer) override;
  void OnBehaviourDestroyed() override { callback = nullptr; }
};

}  // namespace quillon
