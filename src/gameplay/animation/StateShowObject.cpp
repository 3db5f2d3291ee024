/*
 * On entering an animator state, activates the objects at one list of paths and deactivates those
 * at another; leaving the state reverses both when the restore flag is set.
 */
#include "gameplay/animation/StateShowObject.h"

#include "core/extensions/ComponentExtension.h"
#include "core/extensions/TransformExtension.h"
#include "platform/engine/animation/Animator.h"

namespace quillon {

const TypeInfo& StateShowObject::StaticType() {
  static const TypeInfo type =
      ClassBuilder<StateShowObject, engine::StateMachineBehaviour>("Quillon.StateShowObject")
          .Field("shows", &StateShowObject::shows)
          .Field("hides", &StateShowObject::hides)
          .Field("restoreWhenExit", &StateShowObject::restoreWhenExit)
          .Build();
  return type;
}

void StateShowObject::Apply(engine::Animator& animator, const std::vector<std::string>& paths, bool active) {
  const Ref<engine::Transform> root = animator.GetTransform();
  for (const std::string& path : paths) {
    if (Ref<engine::Transform> part = TransformExtension::FindWithPath(root, path))
      ComponentExtension::SetActive(part, active);
  }
}

void StateShowObject::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int32_t) {
  Apply(animator, shows, true);
  // Hiding runs second, so a path in both lists ends inactive on entry; the reversed pass on exit
  // leaves it active.
  Apply(animator, hides, false);
}

void StateShowObject::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int32_t) {
  if (!restoreWhenExit) return;
  // The undo writes fixed values, not remembered ones: a part in shows ends inactive even if it
  // was active before the state began.
  Apply(animator, shows, false);
  Apply(animator, hides, true);
}

}  // namespace quillon
