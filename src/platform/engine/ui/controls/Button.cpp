/*
 * Sends left clicks and submits through Press, the single gate that checks the button's state
 * before raising onClick.
 */
#include "platform/engine/ui/controls/Button.h"

namespace quillon::engine {

const TypeInfo& Button::StaticType() {
  static const TypeInfo type = ClassBuilder<Button, Selectable>("Engine.UI.Button").Build();
  return type;
}

// Virtual, so a subclass's override governs both clicks and submits.
void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button == PointerButton::Left) Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

void Button::OnDestroyed() {
  onClick.Clear();
  Selectable::OnDestroyed();
}

}  // namespace quillon::engine
