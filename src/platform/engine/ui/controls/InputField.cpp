/*
 * Keeps a text as UTF-16 units with a caret and an anchor, and the span between those two is the
 * selection. While the field is focused, OnUpdateSelected turns keys and typed units into edits.
 * Each edit builds a changed copy, places the caret and hands the copy to Replace, which limits
 * the length, refreshes the label and notifies. Gaining focus takes two steps, a request and then
 * LateUpdate, while losing it always runs through DeactivateInputField.
 */
#include "platform/engine/ui/controls/InputField.h"

#include <algorithm>

#include "base/Unicode.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/input/Input.h"

namespace quillon::engine {

const TypeInfo& DescribeType(TypeTag<InputField::LineType>) {
  static const TypeInfo type = EnumBuilder<InputField::LineType>("Engine.UI.InputField.LineType")
                                   .Value("SingleLine", InputField::LineType::SingleLine)
                                   .Value("MultiLineSubmit", InputField::LineType::MultiLineSubmit)
                                   .Value("MultiLineNewline", InputField::LineType::MultiLineNewline)
                                   .Build();
  return type;
}

const TypeInfo& InputField::StaticType() {
  static const TypeInfo type = ClassBuilder<InputField, Selectable>("Engine.UI.InputField")
                                   .Field("characterLimit", &InputField::characterLimit)
                                   .Field("lineType", &InputField::lineType)
                                   .Field("readOnly", &InputField::readOnly)
                                   .Field("textComponent", &InputField::textComponent)
                                   .Field("placeholder", &InputField::placeholder)
                                   .Build();
  return type;
}

std::string InputField::text() const { return ToUtf8(units_); }

void InputField::SetText(std::string text, bool notify) { Replace(ToUtf16(text), notify); }

void InputField::Replace(std::u16string units, bool notify) {
  if (characterLimit > 0 && units.size() > static_cast<size_t>(characterLimit))
    units.resize(static_cast<size_t>(characterLimit));
  // The comparison follows the cut, so with a limit of 3 and the text "abc", setting "abcd"
  // changes nothing and raises no event.
  if (units == units_) return;
  units_ = std::move(units);
  const auto length = static_cast<int32_t>(units_.size());
  // This only pulls positions back into range. A caret that an edit placed before the call stays
  // where it was put, and listeners already see it there.
  caret_ = std::min(caret_, length);
  anchor_ = std::min(anchor_, length);
  UpdateLabel();
  // A listener may set the text again; that nested change raises its own event, in full, first.
  if (notify) onValueChanged.Invoke(text());
}

void InputField::setCaretPosition(int32_t position) {
  // Both ends move together, so any selection ends. The clamp lets the arrow keys ask for -1 or
  // one past the end.
  caret_ = anchor_ = std::clamp(position, 0, static_cast<int32_t>(units_.size()));
}

void InputField::MoveTextEnd(bool shift) {
  caret_ = static_cast<int32_t>(units_.size());
  if (!shift) anchor_ = caret_;
}

void InputField::MoveTextStart(bool shift) {
  caret_ = 0;
  if (!shift) anchor_ = 0;
}

void InputField::ActivateInputField() {
  if (!textComponent || !IsActive() || !IsInteractable()) return;
  if (focused_) return;
  activatePending_ = true;
}

void InputField::DeactivateInputField() {
  // This also cancels a request that LateUpdate has not yet served.
  activatePending_ = false;
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates the field again does not raise
  // onEndEdit twice.
  focused_ = false;
  anchor_ = caret_;
  UpdateLabel();
  onEndEdit.Invoke(text());
}

void InputField::LateUpdate() {
  if (!activatePending_) return;
  activatePending_ = false;
  if (Ref<EventSystem> system = EventSystem::current()) system->SetSelectedGameObject(GetGameObject());
  focused_ = true;
  OnFocus();
  UpdateLabel();
}

void InputField::OnFocus() {
  // With everything selected, the next accepted unit replaces the whole text.
  anchor_ = 0;
  caret_ = static_cast<int32_t>(units_.size());
}

void InputField::OnSelect(BaseEventData& eventData) {
  Selectable::OnSelect(eventData);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
  // The edit ends before the base clears its flag, so an onEndEdit listener still finds
  // HasSelection() true.
  DeactivateInputField();
  Selectable::OnDeselect(eventData);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
  if (IsActive() && IsInteractable() && !focused_) ActivateInputField();
}

// Returns true when there was a selection to remove, which tells the callers that their own
// single-unit delete is not wanted. It does not look at readOnly; the callers do that first.
bool InputField::DeleteSelection() {
  if (caret_ == anchor_) return false;
  // These names refer to caret_ and anchor_ themselves, not to copies, so the erase must come
  // before the caret is moved.
  const auto [from, to] = std::minmax(caret_, anchor_);
  std::u16string units = units_;
  units.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
  caret_ = anchor_ = from;
  Replace(std::move(units), true);
  return true;
}

void InputField::Backspace() {
  if (readOnly || DeleteSelection() || caret_ == 0) return;
  std::u16string units = units_;
  units.erase(static_cast<size_t>(caret_ - 1), 1);
  caret_ = anchor_ = caret_ - 1;
  Replace(std::move(units), true);
}

void InputField::ForwardDelete() {
  if (readOnly || DeleteSelection() || caret_ >= static_cast<int32_t>(units_.size())) return;
  std::u16string units = units_;
  units.erase(static_cast<size_t>(caret_), 1);
  Replace(std::move(units), true);
}

void InputField::Append(char16_t unit) {
  if (readOnly) return;
  char16_t accepted = unit;
  // The loop runs over a copy, so a validator may add or clear validators. Each one is given the
  // unit as typed, not the answer of the one before.
  for (const Validator& validator : std::vector<Validator>(validators_))
    accepted = validator(text(), caret_, unit);
  if (accepted == 0) return;
  const auto [from, to] = std::minmax(caret_, anchor_);
  std::u16string units = units_;
  units.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
  // Tested after the selection is cut out: with a limit of 3, "abc" with "b" selected still takes
  // an "x". Without this test, Replace would drop a unit from the end instead of refusing the new
  // one.
  if (characterLimit > 0 && units.size() >= static_cast<size_t>(characterLimit)) return;
  units.insert(units.begin() + from, accepted);
  caret_ = anchor_ = from + 1;
  Replace(std::move(units), true);
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
  if (!focused_) return;
  // Holds the field while listeners run, since one of them may let go of it.
  Ref<InputField> keep = RefTo(this);
  if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
  if (Input::GetKeyDown(KeyCode::Delete)) ForwardDelete();
  if (Input::GetKeyDown(KeyCode::LeftArrow)) setCaretPosition(caret_ - 1);
  if (Input::GetKeyDown(KeyCode::RightArrow)) setCaretPosition(caret_ + 1);
  if (Input::GetKeyDown(KeyCode::Home)) MoveTextStart(false);
  if (Input::GetKeyDown(KeyCode::End)) MoveTextEnd(false);
  const bool enter = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter);
  // Returning here also drops whatever else was typed in this frame.
  if (enter && lineType != LineType::MultiLineNewline) {
    DeactivateInputField();
    eventData.Use();
    return;
  }
  for (char16_t unit : ToUtf16(Input::inputString())) {
    if (!focused_) break;  // a listener ended the edit
    if (unit == u'\b') {
      Backspace();
    } else if (unit == u'\n' || unit == u'\r') {
      if (lineType == LineType::MultiLineNewline) Append(u'\n');
    } else {
      Append(unit);
    }
  }
  eventData.Use();
}

void InputField::UpdateLabel() {
  if (textComponent) textComponent->setText(text());
  if (placeholder) placeholder->SetEnabled(units_.empty());
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::OnDestroyed() {
  onValueChanged.Clear();
  onEndEdit.Clear();
  validators_.clear();
  textComponent = nullptr;
  placeholder = nullptr;
  Selectable::OnDestroyed();
}

}  // namespace quillon::engine
