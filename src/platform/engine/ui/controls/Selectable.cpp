/*
 * Records pointer and selection events as flags, from which the pressed and highlighted states are
 * read. A left press also asks the event system to select the object. The selection flag itself
 * changes only through OnSelect, OnDeselect and OnDisable.
 */
#include "platform/engine/ui/controls/Selectable.h"

#include "platform/engine/input/EventSystem.h"
#include "platform/engine/ui/CanvasGroup.h"

namespace quillon::engine {

const TypeInfo& Selectable::StaticType() {
  static const TypeInfo type =
      ClassBuilder<Selectable, UIBehaviour>("Engine.UI.Selectable")
          .Field("interactable", &Selectable::interactable_, FieldFlags::SerializeField)
          .Field("targetGraphic", &Selectable::targetGraphic)
          .Build();
  return type;
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::InteractableFor(*this); }

void Selectable::Select() {
  Ref<EventSystem> system = EventSystem::current();
  if (system && IsActive()) system->SetSelectedGameObject(GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  if (IsInteractable()) Select();
  // The press is recorded even when the control is not interactable; only the selection depends on
  // that.
  isPointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button == PointerButton::Left) isPointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { isPointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { isPointerInside_ = false; }
void Selectable::OnSelect(BaseEventData&) { hasSelection_ = true; }
void Selectable::OnDeselect(BaseEventData&) { hasSelection_ = false; }

// Clears the state because the matching up or exit event may not reach a disabled control, which
// would then read as pressed once enabled again.
void Selectable::OnDisable() {
  isPointerInside_ = false;
  isPointerDown_ = false;
  hasSelection_ = false;
}

void Selectable::OnDestroyed() {
  targetGraphic = nullptr;
  UIBehaviour::OnDestroyed();
}

}  // namespace quillon::engine
