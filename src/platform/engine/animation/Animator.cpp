#include "platform/engine/animation/Animator.h"

#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

const TypeInfo& Animator::StaticType() {
  static const TypeInfo type = ClassBuilder<Animator, Behaviour>("Engine.Animator").Build();
  return type;
}

}  // namespace quillon::engine
