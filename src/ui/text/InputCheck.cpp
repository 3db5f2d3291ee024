/*
 * Limits a field's text in two stages: a validator replaces surrogate units as they are typed, and
 * a change listener cuts the whole text to a weighted length. Both are attached by init, and
 * OnDestroyed removes the listener.
 */
#include "ui/text/InputCheck.h"

#include "base/Unicode.h"
#include "ui/text/CharacterWeight.h"

namespace quillon {

const TypeInfo& InputCheck::StaticType() {
  static const TypeInfo type =
      ClassBuilder<InputCheck, engine::Behaviour>("Quillon.InputCheck")
          .Field("inputField", &InputCheck::inputField, FieldFlags::SerializeField)
          .Field("fontMaxCount", &InputCheck::fontMaxCount, FieldFlags::SerializeField)
          .Build();
  return type;
}

void InputCheck::init(const Ref<engine::InputField>& field, int32_t maxCount) {
  inputField = field;
  // Set before the listener is attached, so the first change is already cut to the new limit.
  fontMaxCount = maxCount;
  if (!field) return;
  field->AddValidator(engine::InputField::Validator::Bind(&InputCheck::CharacterCheck));
  field->onValueChanged.AddListener(Delegate<void(std::string)>::Bind(this, &InputCheck::OnValueChanged));
}

void InputCheck::OnDestroyed() {
  // The field's listener holds this check, which holds the field: dropping both ends breaks the cycle.
  if (inputField)
    inputField->onValueChanged.RemoveListener(
        Delegate<void(std::string)>::Bind(this, &InputCheck::OnValueChanged));
  inputField = nullptr;
  engine::Behaviour::OnDestroyed();
}

int32_t InputCheck::validateLength(const std::string& name) { return CharacterWeight::Total(ToUtf16(name)); }

std::string InputCheck::getStrByMaxlength(const std::string& str) const {
  std::u16string units = ToUtf16(str);
  // For a limit of 5, two Latin letters and two Chinese characters weigh 1, 1, 2 and 2; the sum
  // reaches 6 at the last, so three units stay.
  units.resize(CharacterWeight::FittingUnits(units, fontMaxCount));
  return ToUtf8(units);
}

void InputCheck::valueChangeCheck() {
  if (!inputField) return;
  const std::string text = inputField->text();
  std::string fitting = getStrByMaxlength(text);
  // Setting the text raises the change again; that check finds it within the limit.
  if (fitting != text) inputField->setText(std::move(fitting));
}

char16_t InputCheck::CharacterCheck(const std::string&, int32_t, char16_t charToValidate) {
  // Covers high and low halves alike, since each call sees one unit.
  const bool surrogate = charToValidate >= 0xD800 && charToValidate <= 0xDFFF;
  return surrogate ? u'*' : charToValidate;
}

}  // namespace quillon
