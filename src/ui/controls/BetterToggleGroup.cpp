/*
 * Attaches a listener to each listed toggle, so that a value change runs through OnToggleSeleted
 * into SetActiveToggle and ends in one event that carries the index. Toggles already listed are
 * wired in Awake, later ones in AddToggle. Switching a toggle fires its listener again, so
 * SetActiveToggle raises isToggleChanging for its whole run and the handler returns early while it
 * is set.
 */
#include "ui/controls/BetterToggleGroup.h"

#include "base/Error.h"
#include "base/Text.h"

namespace quillon {

using engine::Toggle;

const TypeInfo& ToggleChangedEvent::StaticType() {
  static const TypeInfo type =
      ClassBuilder<ToggleChangedEvent, Object>("Quillon.BetterToggleGroup.ToggleChangedEvent").Build();
  return type;
}

const TypeInfo& BetterToggleGroup::StaticType() {
  static const TypeInfo type = ClassBuilder<BetterToggleGroup, engine::Behaviour>("Quillon.BetterToggleGroup")
                                   .Field("toggles", &BetterToggleGroup::toggles)
                                   .Build();
  return type;
}

void BetterToggleGroup::Awake() {
  for (const auto& toggle : toggles) Listen(toggle);
}

void BetterToggleGroup::Listen(const Ref<Toggle>& toggle) {
  if (!toggle) return;
  // Both captures are weak: the toggle's event holds this callable, so strong references would let
  // the group and its toggles keep each other alive.
  WeakRef<BetterToggleGroup> self(RefTo(this));
  WeakRef<Toggle> member(toggle);
  toggle->onValueChanged.AddListener(Delegate<void(bool)>::FromCallable([self, member](bool on) {
    Ref<BetterToggleGroup> group = self.Lock();
    if (group) group->OnToggleSeleted(on, member.Lock());
  }));
}

void BetterToggleGroup::OnToggleSeleted(bool /*selected*/, const Ref<Toggle>& toggle) {
  if (isToggleChanging) return;
  int32_t index = GetToggleIndex(toggle);
  SetActiveToggle(index);
  // The local reference keeps the event object alive during Invoke, even if a listener replaces or
  // clears onToggleChanged.
  if (Ref<ToggleChangedEvent> event = onToggleChanged) event->Invoke(index);
}

void BetterToggleGroup::SetActiveToggle(int32_t index) {
  // Lowers the flag on every way out, a throwing listener included; if it stayed up, the handler
  // would ignore all later clicks.
  struct Changing {
    bool& flag;
    ~Changing() { flag = false; }
  } changing{isToggleChanging = true};
  for (size_t i = 0; i < toggles.size(); ++i) {
    const Ref<Toggle>& toggle = toggles[i];
    bool on = static_cast<int32_t>(i) == index;
    // Only toggles that differ are written. With three toggles, the first on and index 2, toggle 0
    // goes off, toggle 1 is skipped and toggle 2 goes on.
    if (toggle && toggle->isOn() != on) toggle->setIsOn(on);
  }
}

int32_t BetterToggleGroup::GetActiveToggle() const {
  for (size_t i = 0; i < toggles.size(); ++i) {
    if (toggles[i] && toggles[i]->isOn()) return static_cast<int32_t>(i);
  }
  return -1;
}

Ref<Toggle> BetterToggleGroup::GetToggle(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(toggles.size()))
    throw IndexError("no toggle " + ToText(index));
  return toggles[static_cast<size_t>(index)];
}

int32_t BetterToggleGroup::GetToggleIndex(const Ref<Toggle>& toggle) const {
  for (size_t i = 0; i < toggles.size(); ++i) {
    if (toggles[i].Get() == toggle.Get()) return static_cast<int32_t>(i);
  }
  return -1;
}

void BetterToggleGroup::AddToggle(Ref<Toggle> toggle) {
  toggles.push_back(toggle);
  Listen(toggle);
}

void BetterToggleGroup::RemoveToggle(const Ref<Toggle>& toggle) {
  int32_t index = GetToggleIndex(toggle);
  if (index < 0 || !toggle) return;
  toggles.erase(toggles.begin() + index);
  toggle->onValueChanged.RemoveAllListeners();
}

void BetterToggleGroup::OnDestroy() {
  for (const auto& toggle : toggles) {
    if (toggle) toggle->onValueChanged.RemoveAllListeners();
  }
  toggles.clear();
}

void BetterToggleGroup::OnDestroyed() {
  if (onToggleChanged) onToggleChanged->Clear();
  Extends::OnDestroyed();
}

}  // namespace quillon
