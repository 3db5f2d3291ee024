/*
 * Registers the footstep volume's type and drops its script function on destruction, after which
 * Tell finds null and calls nothing.
 */
#include "gameplay/entities/FootstepBox.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

const TypeInfo& FootstepBox::StaticType() {
  static const TypeInfo type = ClassBuilder<FootstepBox, engine::Behaviour>("Quillon.FootstepBox")
                                   .Field("footstepGroup", &FootstepBox::footstepGroup)
                                   .Build();
  return type;
}

void FootstepBox::OnDestroyed() {
  receive_ = nullptr;
  engine::Behaviour::OnDestroyed();
}

}  // namespace quillon
