/*
 * Registers the listener's type, which has no serialised fields, and drops its Lua functions on
 * destruction before the base class tears down.
 */
#include "ui/input/MouseEventListener.h"

namespace quillon {

const TypeInfo& MouseEventListener::StaticType() {
  static const TypeInfo type =
      ClassBuilder<MouseEventListener, engine::Behaviour>("Quillon.MouseEventListener").Build();
  return type;
}

void MouseEventListener::OnDestroyed() {
  enterCallBack = exitCallBack = downCallBack = upCallBack = overCallBack = upAsButtonCallBack = nullptr;
  engine::Behaviour::OnDestroyed();
}

}  // namespace quillon
