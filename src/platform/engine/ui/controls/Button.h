#pragma once
/// A control that raises onClick when clicked or submitted.

#include "platform/engine/ui/UiEvent.h"
#include "platform/engine/ui/controls/Selectable.h"

namespace quillon::engine {

/// Clicks of the left button and submits raise onClick while the button is active and interactable.
/// Main thread only.
class Button : public Extends<Button, Selectable>, public IPointerClickHandler, public ISubmitHandler {
 public:
  static const TypeInfo& StaticType();

  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;

 protected:
  /// Raises onClick when allowed.
  virtual void Press();
  void OnDestroyed() override;
};

}  // namespace quillon::engine
