#pragma once
/// An input field that puts the caret at the end of its text whenever it gains focus.

#include "platform/engine/ui/controls/InputField.h"

namespace quillon {

/// Main thread only.
class InputFieldWrapper : public Extends<InputFieldWrapper, engine::InputField> {
 public:
  static const TypeInfo& StaticType();

  /// Set when the field gained focus; cleared once the caret went to the end.
  bool isActivateInput = false;

  /// Focuses the field, as the engine's activation does, and marks it for the caret move.
  void ActivateInput();

  void OnSelect(engine::BaseEventData& eventData) override;
  /// After the field's own late processing, moves the caret to the end without selecting.
  void LateUpdate() override;
};

}  // namespace quillon
