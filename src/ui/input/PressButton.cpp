/*
 * Extends the engine's button and image input through overrides that run the base handling and
 * then add a step of their own. The press button raises its event after that handling, while the
 * delayed one goes non-interactable and leaves a priority timer to undo it. The alpha hit test is
 * a single setting made at start.
 */
#include "ui/input/PressButton.h"

#include "core/timer/PriorityTimer.h"
#include "platform/engine/ui/Image.h"

namespace quillon {

const TypeInfo& ButtonPressEvent::StaticType() {
  static const TypeInfo type =
      ClassBuilder<ButtonPressEvent, Object>("Quillon.PressButton.ButtonPressEvent").Build();
  return type;
}

const TypeInfo& PressButton::StaticType() {
  static const TypeInfo type = ClassBuilder<PressButton, engine::Button>("Quillon.PressButton").Build();
  return type;
}

void PressButton::OnPointerDown(engine::PointerEventData& eventData) {
  engine::Button::OnPointerDown(eventData);
  // The local reference keeps the event object alive through Invoke even if a listener replaces
  // onPress.
  Ref<ButtonPressEvent> event = onPress;
  if (event && IsInteractable()) event->Invoke(true);
}

void PressButton::OnPointerUp(engine::PointerEventData& eventData) {
  engine::Button::OnPointerUp(eventData);
  Ref<ButtonPressEvent> event = onPress;
  if (event && IsInteractable()) event->Invoke(false);
}

void PressButton::OnDestroyed() {
  if (onPress) onPress->Clear();
  engine::Button::OnDestroyed();
}

const TypeInfo& DelayedClickBtn::StaticType() {
  static const TypeInfo type = ClassBuilder<DelayedClickBtn, engine::Button>("Quillon.DelayedClickBtn")
                                   .Field("delay", &DelayedClickBtn::delay, FieldFlags::SerializeField)
                                   .Build();
  return type;
}

void DelayedClickBtn::OnPointerClick(engine::PointerEventData& eventData) {
  // Checked here as well as relying on the base, since HoldOff below would otherwise run for a
  // right click too. During the delay a second tap ends here and does not restart the timer.
  if (eventData.button != engine::PointerButton::Left || !IsInteractable()) return;
  engine::Button::OnPointerClick(eventData);
  HoldOff();
}

void DelayedClickBtn::OnSubmit(engine::BaseEventData& eventData) {
  if (!IsInteractable()) return;
  engine::Button::OnSubmit(eventData);
  HoldOff();
}

void DelayedClickBtn::HoldOff() {
  Ref<PriorityTimer> timer = PriorityTimer::Instance();
  // Without the timer nothing would ever re-enable the button, and a listener may have destroyed it.
  if (!timer || !IsAlive()) return;
  setInteractable(false);
  // A weak reference keeps the pending timer from holding the button alive; if it is gone when the
  // timer fires, the callback does nothing.
  WeakRef<DelayedClickBtn> self(RefTo(this));
  timerHandle = timer->addTimer(delay, [self] {
    Ref<DelayedClickBtn> button = self.Lock();
    if (!button) return;
    button->setInteractable(true);
    button->timerHandle = 0;
  });
}

void DelayedClickBtn::OnDestroyed() {
  // A handle other than 0 means the timer is still pending, so it is removed before the button
  // goes away.
  if (timerHandle != 0) {
    if (Ref<PriorityTimer> timer = PriorityTimer::Instance()) timer->delTimer(timerHandle);
    timerHandle = 0;
  }
  engine::Button::OnDestroyed();
}

const TypeInfo& SharpBtnClick::StaticType() {
  static const TypeInfo type =
      ClassBuilder<SharpBtnClick, engine::Behaviour>("Quillon.SharpBtnClick").Build();
  return type;
}

void SharpBtnClick::Start() {
  if (Ref<engine::Image> image = GetComponent<engine::Image>()) image->alphaHitTestMinimumThreshold = 0.5f;
}

}  // namespace quillon
