#pragma once
/// A control that edits a line (or lines) of text from typed input.

#include <string>
#include <vector>

#include "platform/engine/text/Text.h"
#include "platform/engine/ui/UiEvent.h"
#include "platform/engine/ui/controls/Selectable.h"

namespace quillon::engine {

/// Edits its text while focused: typed text arrives one UTF-16 unit at a time, each passed through every
/// validator in order (the last one's answer counts; 0 drops the unit), within `characterLimit` units
/// (0: no limit). Backspace and delete remove, the arrows, Home and End move the caret, and Return ends a
/// single-line edit. onValueChanged fires synchronously on every change of the text, from typing or from
/// code, and only on a change; a listener may set the text again, which fires again. onEndEdit fires when
/// focus is lost. Activation waits for the late update; focusing then selects the text
/// (OnFocus, overridable). Main thread only.
class InputField : public Extends<InputField, Selectable>,
                   public IUpdateSelectedHandler,
                   public IPointerClickHandler,
                   public ISubmitHandler {
 public:
  static const TypeInfo& StaticType();

  enum class LineType : int32_t { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
  /// Given the text, the caret and the unit typed, gives the unit to insert, or 0 to drop it.
  using Validator = Delegate<char16_t(const std::string& text, int32_t caret, char16_t added)>;

  std::string text() const;
  void setText(std::string text) { SetText(std::move(text), true); }
  void SetTextWithoutNotify(std::string text) { SetText(std::move(text), false); }
  int32_t characterLimit = 0;
  LineType lineType = LineType::SingleLine;
  bool readOnly = false;
  /// Shows the text; the placeholder shows while the text is empty.
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;
  void AddValidator(Validator validator) { validators_.push_back(std::move(validator)); }
  void ClearValidators() { validators_.clear(); }

  bool isFocused() const { return focused_; }
  /// UTF-16 positions in the text.
  int32_t caretPosition() const { return caret_; }
  void setCaretPosition(int32_t position);
  int32_t selectionAnchorPosition() const { return anchor_; }
  int32_t selectionFocusPosition() const { return caret_; }
  /// Puts the caret at the end; with `shift` the selection stretches there instead.
  void MoveTextEnd(bool shift);
  void MoveTextStart(bool shift);

  /// Focuses the field at the next late update.
  void ActivateInputField();
  /// Drops focus and raises onEndEdit.
  void DeactivateInputField();

  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void OnUpdateSelected(BaseEventData& eventData) override;
  /// Finishes a pending activation; overridable for late processing.
  void LateUpdate() override;
  void OnDisable() override;

 protected:
  /// Runs when the field gains focus; selects all of the text.
  virtual void OnFocus();
  /// Inserts one typed unit at the caret, replacing the selection, after validation.
  virtual void Append(char16_t unit);
  void OnDestroyed() override;

 private:
  void SetText(std::string text, bool notify);
  void Replace(std::u16string units, bool notify);
  bool DeleteSelection();
  void Backspace();
  void ForwardDelete();
  void UpdateLabel();

  std::u16string units_;
  std::vector<Validator> validators_;
  int32_t caret_ = 0;
  int32_t anchor_ = 0;
  bool focused_ = false;
  bool activatePending_ = false;
};

const TypeInfo& DescribeType(TypeTag<InputField::LineType>);

}  // namespace quillon::engine
