/*
 * Turns a left click into a Lua call without arguments and lets go of the function at destruction.
 */
#include "ui/input/ClickPanel.h"

namespace quillon {

const TypeInfo& ClickPanel::StaticType() {
  static const TypeInfo type = ClassBuilder<ClickPanel, engine::Graphic>("Quillon.ClickPanel").Build();
  return type;
}

void ClickPanel::OnPointerClick(engine::PointerEventData& eventData) {
  if (eventData.button != engine::PointerButton::Left) return;
  // The local reference keeps the function alive if the call replaces clickCallback or destroys
  // the panel.
  Ref<lua::LuaFunction> function = clickCallback;
  if (function) function->Invoke();
}

void ClickPanel::OnDestroyed() {
  clickCallback = nullptr;
  engine::Graphic::OnDestroyed();
}

}  // namespace quillon
