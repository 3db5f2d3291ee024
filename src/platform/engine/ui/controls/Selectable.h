#pragma once
/// The base of the controls a pointer can press: an interactable flag and the pointer state.

#include "platform/engine/input/EventInterfaces.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/UIBehaviour.h"

namespace quillon::engine {

/// Tracks whether the pointer is over it and pressing it, and becomes the selected object when pressed.
/// It is interactable only while its own flag and every canvas group above allow it. Each pointer
/// handler is overridable; overrides call the base. Main thread only.
class Selectable : public Extends<Selectable, UIBehaviour>,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  static const TypeInfo& StaticType();

  bool interactable() const { return interactable_; }
  void setInteractable(bool value) { interactable_ = value; }
  /// The own flag and the canvas groups together.
  virtual bool IsInteractable() const;
  /// The graphic that shows the control, usually on the same object.
  Ref<Graphic> targetGraphic;

  bool IsPressed() const { return IsActive() && isPointerDown_ && isPointerInside_; }
  bool IsHighlighted() const { return IsActive() && isPointerInside_ && !isPointerDown_; }
  bool HasSelection() const { return hasSelection_; }
  /// Makes this the event system's selected object.
  virtual void Select();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnDisable() override;

 protected:
  void OnDestroyed() override;

 private:
  bool interactable_ = true;
  bool isPointerInside_ = false;
  bool isPointerDown_ = false;
  bool hasSelection_ = false;
};

}  // namespace quillon::engine
