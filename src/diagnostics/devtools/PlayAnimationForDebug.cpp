/*
 * Pulses animator parameters from key presses: a parameter raised in one Update is lowered at the
 * start of the next.
 */
#include "diagnostics/devtools/PlayAnimationForDebug.h"

#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

const TypeInfo& PlayAnimationForDebug::StaticType() {
  static const TypeInfo type =
      ClassBuilder<PlayAnimationForDebug, engine::Behaviour>("Quillon.PlayAnimationForDebug")
          .Field("animator", &PlayAnimationForDebug::animator)
          .Build();
  return type;
}

void PlayAnimationForDebug::Start() {
  if (!animator) animator = GetGameObject()->GetComponent<engine::Animator>();
}

void PlayAnimationForDebug::Update() {
  if (!animator || shortcuts.empty()) return;
  // Lowering comes before the key scan, so a parameter whose key is pressed again this frame ends
  // up true.
  if (!lastPlayedName_.empty()) {
    animator->SetBool(lastPlayedName_, false);
    lastPlayedName_.clear();
  }
  for (const KeyPair& pair : shortcuts) {
    if (!engine::Input::GetKeyDown(pair.keyCode)) continue;
    animator->SetBool(pair.animationParameter, true);
    lastPlayedName_ = pair.animationParameter;
    // Only one name is remembered for lowering, so one pair at most is raised per frame.
    return;
  }
}

}  // namespace quillon
