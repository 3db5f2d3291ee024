/*
 * Exposes the receivers by name to the reflection system and lets go of the script function when
 * the component is destroyed.
 */
#include "gameplay/animation/AnimationEventListener.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

const TypeInfo& AnimationEventListener::StaticType() {
  using L = AnimationEventListener;
  // Callers find the receivers by these strings, so renaming one means changing whatever refers to
  // it.
  static const TypeInfo type = ClassBuilder<L, engine::Behaviour>("Quillon.AnimationEventListener")
                                   .Method("OnCall", &L::OnCall)
                                   .Method("OnCallInt", &L::OnCallInt)
                                   .Method("OnCallFloat", &L::OnCallFloat)
                                   .Method("OnCallString", &L::OnCallString)
                                   .Method("OnCallObject", &L::OnCallObject)
                                   .Build();
  return type;
}

void AnimationEventListener::OnDestroyed() {
  // Releases the Lua function; a receiver called after this does nothing.
  callback = nullptr;
  engine::Behaviour::OnDestroyed();
}

}  // namespace quillon
