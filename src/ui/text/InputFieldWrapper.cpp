/*
 * Activation and selection both raise one flag, and the first late update that finds the field
 * focused spends it on a single caret move, so the user's later caret moves are left alone.
 */
#include "ui/text/InputFieldWrapper.h"

namespace quillon {

const TypeInfo& InputFieldWrapper::StaticType() {
  static const TypeInfo type =
      ClassBuilder<InputFieldWrapper, engine::InputField>("Quillon.InputFieldWrapper").Build();
  return type;
}

void InputFieldWrapper::ActivateInput() {
  isActivateInput = true;
  ActivateInputField();
}

void InputFieldWrapper::OnSelect(engine::BaseEventData& eventData) {
  engine::InputField::OnSelect(eventData);
  isActivateInput = true;
}

void InputFieldWrapper::LateUpdate() {
  engine::InputField::LateUpdate();
  if (!isActivateInput || !isFocused()) return;
  MoveTextEnd(false);
  isActivateInput = false;
}

}  // namespace quillon
