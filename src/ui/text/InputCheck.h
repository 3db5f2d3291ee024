#pragma once
/// Limits what a player can type into an input field.

#include <string>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/controls/InputField.h"

namespace quillon {

/// Keeps a field within `fontMaxCount` by character weight, and types "*" for each half of a character
/// outside the basic plane. Does nothing until init. Main thread only.
class InputCheck : public Extends<InputCheck, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::InputField> inputField;
  int32_t fontMaxCount = 0;

  /// Watches the field: its typed units pass CharacterCheck (whose answer wins over earlier validators)
  /// and every change of its text is cut to the limit. Twice on one field watches it twice.
  void init(const Ref<engine::InputField>& field, int32_t maxCount);
  /// The weighted length of a text; 0 for an empty one.
  static int32_t validateLength(const std::string& name);
  /// The longest prefix whose weighted length stays within fontMaxCount.
  std::string getStrByMaxlength(const std::string& str) const;
  /// Cuts the field's text to the limit.
  void valueChangeCheck();
  /// "*" for a surrogate unit, else the unit typed.
  static char16_t CharacterCheck(const std::string& input, int32_t charIndex, char16_t charToValidate);

 protected:
  void OnDestroyed() override;

 private:
  void OnValueChanged(std::string) { valueChangeCheck(); }
};

}  // namespace quillon
