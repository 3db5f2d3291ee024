/*
 * Turns pointer drags on a pad into two virtual axes and a virtual button. OnEnable creates these
 * inputs and OnDisable removes them. Press and drag both end in Move, which asks DragOffset for
 * the clamped offset, places the knob, feeds the axes and turns the indicator; OnPointerUp takes
 * all of that back to rest. The flags isTriggerActive and isDrag last from the first drag beyond
 * dragStandard until release, and separate a drag from a plain press.
 */
#include "ui/input/Joystick.h"

#include <utility>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/RectTransformUtility.h"

namespace quillon {

using engine::Vector2;
using engine::Vector3;

const TypeInfo& Joystick::StaticType() {
  static const TypeInfo type =
      ClassBuilder<Joystick, engine::Behaviour>("Quillon.Joystick")
          .Field("MovementRange", &Joystick::MovementRange, FieldFlags::SerializeField)
          .Field("horizontalAxisName", &Joystick::horizontalAxisName, FieldFlags::SerializeField)
          .Field("verticalAxisName", &Joystick::verticalAxisName, FieldFlags::SerializeField)
          .Field("buttonName", &Joystick::buttonName, FieldFlags::SerializeField)
          .Field("sphereTransform", &Joystick::sphereTransform, FieldFlags::SerializeField)
          .Field("keyboardTransform", &Joystick::keyboardTransform, FieldFlags::SerializeField)
          .Field("isKeyboardFloat", &Joystick::isKeyboardFloat, FieldFlags::SerializeField)
          .Field("isAutoHide", &Joystick::isAutoHide, FieldFlags::SerializeField)
          .Field("isGiddy", &Joystick::isGiddy, FieldFlags::SerializeField)
          .Field("isDiableUpdateMove", &Joystick::isDiableUpdateMove, FieldFlags::SerializeField)
          .Field("isAutoRestoreDisable", &Joystick::isAutoRestoreDisable, FieldFlags::SerializeField)
          .Field("dragStandard", &Joystick::dragStandard, FieldFlags::SerializeField)
          .Field("indicator", &Joystick::indicator, FieldFlags::SerializeField)
          .Build();
  return type;
}

Ref<engine::RectTransform> Joystick::Pad() const {
  // Until Start has filled keyboardTransform, the component's own rectangle serves as the pad.
  return keyboardTransform ? keyboardTransform : engine::RectTransform::Find(*this);
}

void Joystick::Start() {
  if (!keyboardTransform) keyboardTransform = engine::RectTransform::Find(*this);
  // The rest position has to be taken before a press can move a floating pad; OnPointerUp returns
  // the pad to it.
  if (keyboardTransform) defaultKeyboardPosition = keyboardTransform->AnchoredPosition();
  if (indicator) indicatorPos = indicator->GetTransform()->LocalPosition();
  if (isAutoHide) ShowPad(false);
}

void Joystick::OnEnable() {
  if (!horizontalAxisName.empty()) horizontalVirtualAxis = VirtualAxis::Create(horizontalAxisName);
  if (!verticalAxisName.empty()) verticalVirtualAxis = VirtualAxis::Create(verticalAxisName);
  if (!buttonName.empty()) {
    virtualButton = MakeRef<VirtualButton>(buttonName);
    VirtualInputManager::RegisterVirtualButton(virtualButton);
  }
  if (sphereTransform) sphereTransform->SetAnchoredPosition({0, 0});
}

void Joystick::OnDisable() {
  // The exchange empties the field before Remove runs, so the joystick no longer refers to an axis
  // that is being removed, and a repeated disable finds nothing to do.
  if (horizontalVirtualAxis) std::exchange(horizontalVirtualAxis, nullptr)->Remove();
  if (verticalVirtualAxis) std::exchange(verticalVirtualAxis, nullptr)->Remove();
  if (virtualButton) std::exchange(virtualButton, nullptr)->Remove();
}

void Joystick::OnDestroyed() {
  if (onClick) onClick->Clear();
  if (onSelectClick) onSelectClick->Clear();
  Extends::OnDestroyed();
}

bool Joystick::DragOffset(const engine::PointerEventData& eventData, Vector2& offset) const {
  Ref<engine::RectTransform> pad = Pad();
  Vector2 local;
  if (!pad || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                  *pad, eventData.position, eventData.pressEventCamera(), local)) {
    return false;
  }
  // With a MovementRange of 100, a point at (120, 160), 200 from the centre, becomes (60, 80).
  // Clamping comes before the unused axis is zeroed, so a pad with only a horizontal axis gives
  // (60, 0) here, not (100, 0).
  local = Vector2::ClampMagnitude(local, static_cast<float>(MovementRange));
  offset = Vector2(horizontalVirtualAxis ? local.x : 0.0f, verticalVirtualAxis ? local.y : 0.0f);
  return true;
}

void Joystick::UpdateVirtualAxes(Vector2 value) {
  // While this is set the axes keep their last values, though Move still shifts the knob and the
  // indicator.
  if (isDiableUpdateMove) return;
  if (isGiddy) value = -value;
  // A pad with no travel has no deflection: its axes read 0 rather than 0 / 0.
  const float range = static_cast<float>(MovementRange);
  // An offset of (60, 80) with a range of 100 gives axis values of 0.6 and 0.8. As the offset was
  // clamped, the values stay within -1 and 1 for a positive range.
  const auto share = [range](float offset) { return range != 0 ? offset / range : 0.0f; };
  if (horizontalVirtualAxis) horizontalVirtualAxis->Update(share(value.x));
  if (verticalVirtualAxis) verticalVirtualAxis->Update(share(value.y));
}

void Joystick::Move(const engine::PointerEventData& eventData) {
  Vector2 offset;
  if (!DragOffset(eventData, offset)) return;
  if (sphereTransform) sphereTransform->SetAnchoredPosition(offset);
  UpdateVirtualAxes(offset);
  // Measured from the indicator's position at Start, not from the pad's centre: offset (60, 80)
  // with the indicator at (0, 20) gives (60, 60), a length of about 85.
  indicatorDir = Vector3(offset.x, offset.y, 0) - indicatorPos;
  SetIndicatorOffset(indicatorDir.Magnitude());
  if (indicator) {
    Ref<engine::Transform> turned = indicator->GetTransform();
    // Keeps the forward axis and turns the up axis towards the drag, so the indicator spins within
    // its plane.
    turned->SetLocalRotation(engine::Quaternion::LookRotation(turned->Forward(), indicatorDir));
  }
}

void Joystick::SetIndicatorOffset(float offset) {
  if (!indicator) return;
  indicator->SetOffset(offset);
  // The new offset shows only once the graphic's mesh is rebuilt, which this requests.
  indicator->SetVerticesDirty();
}

void Joystick::ShowPad(bool show) {
  if (Ref<engine::RectTransform> pad = keyboardTransform) pad->GetGameObject()->SetActive(show);
}

void Joystick::OnPointerDown(engine::PointerEventData& eventData) {
  // Has to precede Move, or this press would not yet reach the axes.
  if (isAutoRestoreDisable) isDiableUpdateMove = false;
  if (Ref<VirtualButton> button = virtualButton) button->Pressed();
  Ref<engine::RectTransform> own = engine::RectTransform::Find(*this);
  Vector2 local;
  if (!own || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                  *own, eventData.position, eventData.pressEventCamera(), local)) {
    return;
  }
  // The pad jumps to the press before Move runs, so the offset is measured from its new place and
  // not from the old one.
  if (isKeyboardFloat && keyboardTransform)
    keyboardTransform->GetTransform()->SetLocalPosition({local.x, local.y, 0});
  Move(eventData);
}

void Joystick::OnDrag(engine::PointerEventData& eventData) {
  // Tested only until the first pass. With dragStandard at 20 and the indicator at the origin, an
  // offset of 15 leaves the flags down and one of 25 raises them, and shows a hidden pad; coming
  // back under 20 does not undo it. Move runs in either case.
  if (!isTriggerActive) {
    Vector2 offset;
    const bool passed = DragOffset(eventData, offset) &&
                        (Vector3(offset.x, offset.y, 0) - indicatorPos).Magnitude() >= dragStandard;
    if (passed) {
      indicatorDir = Vector3(offset.x, offset.y, 0) - indicatorPos;
      isTriggerActive = isDrag = true;
      ShowPad(true);
    }
  }
  Move(eventData);
}

void Joystick::OnPointerUp(engine::PointerEventData& eventData) {
  // Reads isDrag before the reset below. A release without a drag counts as a selection and
  // reports the screen position.
  if (!isDrag) {
    if (Ref<OnPointerUpHandler> event = onSelectClick) event->Invoke(eventData.position);
  }
  isTriggerActive = isDrag = false;
  if (sphereTransform) sphereTransform->SetAnchoredPosition({0, 0});
  // Sends zeros through the same path as a drag, so isDiableUpdateMove holds these back as well.
  UpdateVirtualAxes({0, 0});
  if (Ref<VirtualButton> button = virtualButton) button->Released();
  if (isAutoHide) ShowPad(false);
  if (isKeyboardFloat && keyboardTransform) keyboardTransform->SetAnchoredPosition(defaultKeyboardPosition);
  SetIndicatorOffset(0);
}

void Joystick::OnPointerClick(engine::PointerEventData& eventData) {
  // The local reference keeps the event object alive should a listener replace onClick during the
  // call.
  if (Ref<OnClickHandler> event = onClick) event->Invoke(eventData.position);
}

}  // namespace quillon
