/*
 * Keeps a chosen index within a list of options and mirrors that option into the caption. Set
 * clamps the index, refreshes the caption and, if asked, raises onValueChanged. Clicks and submits
 * only toggle the open flag and leave the value alone.
 */
#include "platform/engine/ui/controls/Dropdown.h"

#include <algorithm>

namespace quillon::engine {

const TypeInfo& Dropdown::StaticType() {
  static const TypeInfo type = ClassBuilder<Dropdown, Selectable>("Engine.UI.Dropdown")
                                   .Field("value", &Dropdown::value_, FieldFlags::SerializeField)
                                   .Field("captionText", &Dropdown::captionText)
                                   .Field("captionImage", &Dropdown::captionImage)
                                   .Build();
  return type;
}

void Dropdown::setOptions(std::vector<DropdownOption> options) {
  options_ = std::move(options);
  Set(value_, true);
  // Needed even after Set, which returns early on an unchanged index although the option behind it
  // may be new.
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) options_.push_back({text, nullptr});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::Set(int32_t value, bool notify) {
  // The floor of 0 keeps the clamp's bounds in order when there are no options. With 3 options the
  // last index is 2, so a value of 5 becomes 2.
  const int32_t last = std::max<int32_t>(0, static_cast<int32_t>(options_.size()) - 1);
  const int32_t clamped = std::clamp(value, 0, last);
  if (clamped == value_) return;
  value_ = clamped;
  // Value and caption are updated before the listeners run, so a listener reads the new state.
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  // Null when the list is empty, which blanks the caption text and disables the image.
  const DropdownOption* shown = value_ >= 0 && static_cast<size_t>(value_) < options_.size()
                                    ? &options_[static_cast<size_t>(value_)]
                                    : nullptr;
  if (captionText) captionText->setText(shown ? shown->text : std::string());
  if (captionImage) {
    captionImage->setSprite(shown ? shown->image : nullptr);
    captionImage->SetEnabled(shown && shown->image);
  }
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  shown_ = !shown_;
}

void Dropdown::OnSubmit(BaseEventData&) {
  if (IsActive() && IsInteractable()) shown_ = !shown_;
}

void Dropdown::OnDestroyed() {
  onValueChanged.Clear();
  options_.clear();
  captionText = nullptr;
  captionImage = nullptr;
  Selectable::OnDestroyed();
}

}  // namespace quillon::engine
