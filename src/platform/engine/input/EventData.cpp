/*
 * Builds the type descriptions of the event records and of the pointer button enum. Each is a
 * function-local static, made on the first call and shared by later ones. The pointer record names
 * the base record as its parent, so selectedObject is listed with the base alone.
 */
#include "platform/engine/input/EventData.h"

namespace quillon::engine {

// The used mark has no entry here; code reaches it through used, Use and Reset.
const TypeInfo& BaseEventData::StaticType() {
  static const TypeInfo type = ClassBuilder<BaseEventData, Object>("Engine.UI.BaseEventData")
                                   .Field("selectedObject", &BaseEventData::selectedObject)
                                   .Build();
  return type;
}

// The list is kept by hand: lastPress, hovered and the two raycast results are members without an
// entry, and a new member stays undescribed until it is added.
const TypeInfo& PointerEventData::StaticType() {
  static const TypeInfo type = ClassBuilder<PointerEventData, BaseEventData>("Engine.UI.PointerEventData")
                                   .Field("pointerId", &PointerEventData::pointerId)
                                   .Field("button", &PointerEventData::button)
                                   .Field("position", &PointerEventData::position)
                                   .Field("delta", &PointerEventData::delta)
                                   .Field("pressPosition", &PointerEventData::pressPosition)
                                   .Field("scrollDelta", &PointerEventData::scrollDelta)
                                   .Field("pointerEnter", &PointerEventData::pointerEnter)
                                   .Field("pointerPress", &PointerEventData::pointerPress)
                                   .Field("rawPointerPress", &PointerEventData::rawPointerPress)
                                   .Field("pointerDrag", &PointerEventData::pointerDrag)
                                   .Field("eligibleForClick", &PointerEventData::eligibleForClick)
                                   .Field("clickCount", &PointerEventData::clickCount)
                                   .Field("clickTime", &PointerEventData::clickTime)
                                   .Field("useDragThreshold", &PointerEventData::useDragThreshold)
                                   .Field("dragging", &PointerEventData::dragging)
                                   .Build();
  return type;
}

// An enum can't hold a StaticType, so its description is a free function picked by the TypeTag
// argument. EventSystem::ProcessMouse casts its button index 0, 1 or 2 straight to this enum, so
// the numbers must stay in step.
const TypeInfo& DescribeType(TypeTag<PointerButton>) {
  static const TypeInfo type = EnumBuilder<PointerButton>("Engine.UI.PointerEventData.InputButton")
                                   .Value("Left", PointerButton::Left)
                                   .Value("Right", PointerButton::Right)
                                   .Value("Middle", PointerButton::Middle)
                                   .Build();
  return type;
}

}  // namespace quillon::engine
