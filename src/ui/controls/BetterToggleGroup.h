#pragma once
/// Keeps exactly one toggle of a list on and reports which one through an event.

#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/UiEvent.h"
#include "platform/engine/ui/controls/Toggle.h"

namespace quillon {

/// The event with the chosen index: a counted object, so that a script can hand one group's event to
/// another group or take it away.
class ToggleChangedEvent final : public Extends<ToggleChangedEvent, Object>, public engine::UiEvent<int32_t> {
 public:
  static const TypeInfo& StaticType();
};

/// Any value change of a member (on or off) selects it, so clicking the toggle that is on keeps it on and
/// reports it again; the group's own switching reports nothing. Main thread only.
class BetterToggleGroup final : public Extends<BetterToggleGroup, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  std::vector<Ref<engine::Toggle>> toggles;
  /// Told the chosen index; none tells no one.
  Ref<ToggleChangedEvent> onToggleChanged = MakeRef<ToggleChangedEvent>();
  bool isToggleChanging = false;

  /// Turns on the toggle at `index` and every other off; an index outside the list turns all off.
  void SetActiveToggle(int32_t index);
  /// The position of the first toggle that is on, or -1.
  int32_t GetActiveToggle() const;
  Ref<engine::Toggle> GetToggle(int32_t index) const;
  int32_t GetToggleIndex(const Ref<engine::Toggle>& toggle) const;
  void AddToggle(Ref<engine::Toggle> toggle);
  /// Removes it and clears all of its value-changed listeners.
  void RemoveToggle(const Ref<engine::Toggle>& toggle);
  void OnToggleSeleted(bool selected, const Ref<engine::Toggle>& toggle);

  void Awake() override;
  void OnDestroy() override;

 protected:
  void OnDestroyed() override;

 private:
  void Listen(const Ref<engine::Toggle>& toggle);
};

}  // namespace quillon
