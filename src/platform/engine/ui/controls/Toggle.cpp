/*
 * Keeps an on/off state in step with a graphic, its listeners and an optional group. Clicks,
 * submits and code changes meet in Toggle::Set, which consults the group before it updates the
 * graphic and fires the event. Toggles join the group's list when enabled and leave it when
 * disabled, so the group's rule is applied only among the toggles listed at that moment.
 */
#include "platform/engine/ui/controls/Toggle.h"

namespace quillon::engine {

const TypeInfo& Toggle::StaticType() {
  static const TypeInfo type = ClassBuilder<Toggle, Selectable>("Engine.UI.Toggle")
                                   .Field("isOn", &Toggle::isOn_, FieldFlags::SerializeField)
                                   .Field("group", &Toggle::group_, FieldFlags::SerializeField)
                                   .Field("graphic", &Toggle::graphic)
                                   .Build();
  return type;
}

const TypeInfo& ToggleGroup::StaticType() {
  static const TypeInfo type = ClassBuilder<ToggleGroup, UIBehaviour>("Engine.UI.ToggleGroup")
                                   .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
                                   .Build();
  return type;
}

void Toggle::setGroup(Ref<ToggleGroup> group) {
  if (group_) group_->UnregisterToggle(*this);
  group_ = std::move(group);
  // An inactive toggle only stores the group here; OnEnable registers it later.
  if (group_ && IsActive()) {
    group_->RegisterToggle(RefTo(this));
    if (isOn_) group_->NotifyToggleOn(*this);
  }
}

void Toggle::Set(bool value, bool notify) {
  if (value == isOn_) return;
  isOn_ = value;
  // The last toggle on in a group that forbids switching off stays on.
  if (group_ && group_->IsActive() && IsActive()) {
    // isOn_ already holds the new value, so AnyTogglesOn does not count this toggle when it is
    // being switched off.
    if (isOn_ || (!group_->AnyTogglesOn() && !group_->allowSwitchOff)) {
      isOn_ = true;
      group_->NotifyToggleOn(*this, notify);
    }
  }
  ShowGraphic();
  // A refused switch-off has put isOn_ back to true, so value differs and no event fires. When
  // turning on, the other toggles have already sent their off events by now.
  if (notify && value == isOn_) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
  setIsOn(!isOn_);
}

void Toggle::OnSubmit(BaseEventData&) {
  if (IsActive() && IsInteractable()) setIsOn(!isOn_);
}

void Toggle::OnEnable() {
  if (group_) {
    group_->RegisterToggle(RefTo(this));
    // A toggle that comes back while on turns the others off, without telling listeners.
    if (isOn_) group_->NotifyToggleOn(*this, false);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (group_) group_->UnregisterToggle(*this);
  Selectable::OnDisable();
}

void Toggle::OnDestroyed() {
  onValueChanged.Clear();
  group_ = nullptr;
  graphic = nullptr;
  Selectable::OnDestroyed();
}

void ToggleGroup::RegisterToggle(const Ref<Toggle>& toggle) {
  for (const auto& known : toggles_) {
    if (known.Get() == toggle.Get()) return;
  }
  toggles_.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(const Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& known) { return known.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(const Toggle& toggle, bool notify) {
  // Walks a copy because a listener may enable, disable or regroup toggles and so change toggles_.
  // Writing isOn_ directly bypasses Set and its switch-off rule.
  for (const auto& other : std::vector<Ref<Toggle>>(toggles_)) {
    if (other.Get() == &toggle || !other->isOn_) continue;
    other->isOn_ = false;
    other->ShowGraphic();
    if (notify) other->onValueChanged.Invoke(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (const auto& toggle : toggles_) {
    if (toggle && toggle->isOn_) return true;
  }
  return false;
}

std::vector<Ref<Toggle>> ToggleGroup::ActiveToggles() const {
  std::vector<Ref<Toggle>> on;
  for (const auto& toggle : toggles_) {
    if (toggle && toggle->isOn_) on.push_back(toggle);
  }
  return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allowed = allowSwitchOff;
  // Without this, Set would turn the last toggle back on. The saved setting returns only after
  // every listener has run.
  allowSwitchOff = true;
  for (const auto& toggle : std::vector<Ref<Toggle>>(toggles_)) toggle->Set(false, notify);
  allowSwitchOff = allowed;
}

void ToggleGroup::OnDestroyed() {
  toggles_.clear();
  UIBehaviour::OnDestroyed();
}

}  // namespace quillon::engine
