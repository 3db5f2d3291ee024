/*
 * Turns pointer callbacks into wipe, pinch, click and touch events. Down, up and drag keep the
 * slots in `pointers` current, and each down or up then runs ActionStateCheck, which recounts
 * them, ends a running gesture and sets the next starting state. UpdateState later picks wipe or
 * pinch from that count and raises the steps. The count is not refreshed elsewhere except by
 * ClearAll, so a change to the slots must be followed by one of the two.
 */
#include "ui/input/UITouchPad.h"

#include "platform/engine/log/Debug.h"
#include "ui/input/PointerPassThrough.h"

namespace quillon {

using engine::PointerEventData;
using engine::Vector2;

const TypeInfo& UITouchPad::StaticType() {
  static const TypeInfo type =
      ClassBuilder<UITouchPad, engine::UIBehaviour>("Quillon.UITouchPad")
          .Field("penetrate", &UITouchPad::penetrate, FieldFlags::SerializeField)
          .Field("useFixedUPdate", &UITouchPad::useFixedUPdate, FieldFlags::SerializeField)
          .Field("wipeSpeed", &UITouchPad::wipeSpeed, FieldFlags::SerializeField)
          .Field("pinchSpeed", &UITouchPad::pinchSpeed, FieldFlags::SerializeField)
          .Field("enableTouch", &UITouchPad::enableTouch, FieldFlags::SerializeField)
          .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<TouchType>) {
  static const TypeInfo type = EnumBuilder<TouchType>("Quillon.TouchType")
                                   .Value("None", TouchType::None)
                                   .Value("WipeStart", TouchType::WipeStart)
                                   .Value("Wiping", TouchType::Wiping)
                                   .Value("WipeEnd", TouchType::WipeEnd)
                                   .Value("PinchStart", TouchType::PinchStart)
                                   .Value("Pinching", TouchType::Pinching)
                                   .Value("PinchEnd", TouchType::PinchEnd)
                                   .Build();
  return type;
}

void UITouchPad::Awake() { ClearAll(); }

void UITouchPad::OnApplicationPause(bool paused) {
  if (paused) ClearAll();
}

void UITouchPad::OnDestroyed() {
  // The lambda is generic because each event has its own class.
  auto clear = [](auto& event) {
    if (event) event->Clear();
  };
  clear(onWipeStart);
  clear(onWipe);
  clear(onWipeEnd);
  clear(onPinchStart);
  clear(onPinch);
  clear(onPinchEnd);
  clear(onClick);
  clear(onTouchStart);
  clear(onTouchEnd);
  for (PointerData& slot : pointers) slot.Reset();
  Extends::OnDestroyed();
}

void UITouchPad::ClearAll() {
  for (PointerData& slot : pointers) slot.Reset();
  pointerCount = 0;
  pinchDelta = 0;
  touchType = TouchType::None;
}

void UITouchPad::OnPointerDown(PointerEventData& eventData) {
  if (penetrate)
    PointerPassThrough::PassEvent(GetGameObject(), eventData, &engine::IPointerDownHandler::OnPointerDown);
  isFocused = true;
  // A free slot forgets that its last pointer was dragged, or a click after a pinch would be dropped.
  for (PointerData& slot : pointers) {
    if (slot.id == INVALID_ID) slot.draged = false;
  }
  for (PointerData& slot : pointers) {
    // The first free slot is taken. With all five in use a further pointer is not tracked, and its
    // drags and release match no slot.
    if (slot.id != INVALID_ID) continue;
    slot.id = eventData.pointerId;
    slot.data = Ref<PointerEventData>(&eventData);
    break;
  }
  ActionStateCheck(Change::Down);
}

void UITouchPad::OnPointerUp(PointerEventData& eventData) {
  if (penetrate)
    PointerPassThrough::PassEvent(GetGameObject(), eventData, &engine::IPointerUpHandler::OnPointerUp);
  for (PointerData& slot : pointers) {
    if (slot.id == eventData.pointerId) slot.Reset();
  }
  // Must follow the reset, or the released pointer would still be counted.
  ActionStateCheck(Change::Up);
}

void UITouchPad::OnDrag(PointerEventData& eventData) {
  for (PointerData& slot : pointers) {
    if (slot.id != eventData.pointerId) continue;
    slot.draged = true;
    slot.data = Ref<PointerEventData>(&eventData);
    return;
  }
}

void UITouchPad::OnPointerClick(PointerEventData& eventData) {
  if (penetrate) {
    PointerPassThrough::PassEvent(GetGameObject(), eventData, &engine::IPointerClickHandler::OnPointerClick);
  }
  // Free slots are checked too, because Reset keeps the drag flag: a click that arrives after its
  // pointer's release is still known to end a drag. One dragged slot suppresses the click of any
  // pointer.
  for (const PointerData& slot : pointers) {
    if (!slot.draged) continue;
    engine::Debug::Log("Ignore OnPointerClick, due to draging");
    return;
  }
  if (Ref<OnClickHandler> event = onClick) event->Invoke(eventData.position);
}

// Any down or up ends the running gesture, even if fingers remain. A second finger during a wipe
// raises onWipeEnd and sets PinchStart; lifting it after pinch steps raises onPinchEnd and sets
// WipeStart, without onTouchStart, as the change was not a down. A gesture still in its start
// state raises no end, since its start was never raised.
void UITouchPad::ActionStateCheck(Change change) {
  pointerCount = 0;
  for (const PointerData& slot : pointers) pointerCount += slot.id != INVALID_ID ? 1 : 0;
  // Forgets the old distance, so that a new pair of fingers is not measured against the previous
  // pair.
  pinchDelta = 0;
  if (touchType == TouchType::Pinching) {
    if (Ref<OnPinchEndHandler> event = onPinchEnd) event->Invoke();
  } else if (touchType == TouchType::Wiping) {
    if (Ref<OnWipeEndHandler> event = onWipeEnd) event->Invoke();
  }
  if (pointerCount == 1) {
    touchType = TouchType::WipeStart;
    if (change == Change::Down) {
      if (Ref<OnTouchStartHandler> event = onTouchStart) event->Invoke();
    }
  } else if (pointerCount == 0) {
    touchType = TouchType::None;
    if (change == Change::Up) {
      if (Ref<OnTouchEndHandler> event = onTouchEnd) event->Invoke();
    }
  } else {
    touchType = TouchType::PinchStart;
  }
}

void UITouchPad::UpdateState() {
  // Only the evaluation stops here; the slots are still tracked, and touch start, touch end and
  // clicks still fire.
  if (!enableTouch) return;
  if (pointerCount == 1) {
    HandleWipe();
  } else if (pointerCount >= 2) {
    HandlePinch();
  }
}

void UITouchPad::HandleWipe() {
  for (const PointerData& slot : pointers) {
    if (slot.id == INVALID_ID) continue;
    // The record is the engine's live one; hold it through the events, which may clear the slots.
    Ref<PointerEventData> data = slot.data;
    if (!data || !data->pointerPress) return;
    // A finger at rest raises nothing and leaves the state at WipeStart, so onWipeStart comes with
    // the first real movement. At speed 0.1 a movement of (10, 0) is reported as (1, 0).
    if (data->delta == Vector2(0, 0)) return;
    if (touchType == TouchType::WipeStart) {
      if (Ref<OnWipeStartHandler> event = onWipeStart) event->Invoke();
      touchType = TouchType::Wiping;
    }
    if (Ref<OnWipeHandler> event = onWipe) event->Invoke(data->delta * wipeSpeed);
    return;
  }
}

void UITouchPad::HandlePinch() {
  Vector2 span(0, 0);
  int taken = 0;
  for (const PointerData& slot : pointers) {
    if (slot.id == INVALID_ID || taken == 2) continue;
    ++taken;
    Vector2 at = slot.data ? slot.data->position : Vector2(0, 0);
    // The first position is stored, the second turns it into the difference: (100, 100) then (400,
    // 500) gives (300, 400), a distance of 500. A first position of (0, 0) looks unset, but the
    // second position then equals the difference anyway.
    span = span == Vector2(0, 0) ? at : at - span;
  }
  float distance = span.Magnitude();
  // The first evaluation only records the distance, as there is nothing to compare with. If 500 is
  // followed by 520, onPinchStart is raised and onPinch gets 20 * 0.1 = 2. Unlike a wipe, fingers
  // at rest still raise a step, of 0.
  if (pinchDelta > 0) {
    if (touchType == TouchType::PinchStart) {
      if (Ref<OnPinchStartHandler> event = onPinchStart) event->Invoke();
      touchType = TouchType::Pinching;
    }
    if (Ref<OnPinchHandler> event = onPinch) event->Invoke((distance - pinchDelta) * pinchSpeed);
  }
  pinchDelta = distance;
}

void UITouchPad::FixedUpdate() {
  // A coroutine is used because the evaluation has to wait until the physics step is over.
  if (useFixedUPdate) StartCoroutine(EvaluateAfterPhysicsStep());
}

engine::Routine UITouchPad::EvaluateAfterPhysicsStep() {
  co_await engine::WaitForFixedUpdate{};
  UpdateState();
}

}  // namespace quillon
