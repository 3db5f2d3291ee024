#pragma once
/// An on/off control, alone or one of a group.

#include "platform/engine/ui/UiEvent.h"
#include "platform/engine/ui/controls/Selectable.h"

namespace quillon::engine {

class ToggleGroup;

/// A click flips it; its graphic (a check mark) is enabled while it is on. In a group, turning one on
/// turns the others off, and the last one on cannot be turned off unless the group allows it.
/// onValueChanged fires synchronously whenever the value changes, also when code sets it. Main thread.
class Toggle : public Extends<Toggle, Selectable>, public IPointerClickHandler, public ISubmitHandler {
 public:
  static const TypeInfo& StaticType();

  bool isOn() const { return isOn_; }
  void setIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  Ref<ToggleGroup> group() const { return group_; }
  void setGroup(Ref<ToggleGroup> group);
  /// Shown while on.
  Ref<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnDestroyed() override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void ShowGraphic();

  bool isOn_ = true;
  Ref<ToggleGroup> group_;
};

/// Keeps at most one of its toggles on. Main thread only.
class ToggleGroup final : public Extends<ToggleGroup, UIBehaviour> {
 public:
  static const TypeInfo& StaticType();

  bool allowSwitchOff = false;

  void RegisterToggle(const Ref<Toggle>& toggle);
  void UnregisterToggle(const Toggle& toggle);
  /// Turns every other toggle off.
  void NotifyToggleOn(const Toggle& toggle, bool notify = true);
  bool AnyTogglesOn() const;
  std::vector<Ref<Toggle>> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);
  const std::vector<Ref<Toggle>>& Toggles() const { return toggles_; }

 protected:
  void OnDestroyed() override;

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace quillon::engine
