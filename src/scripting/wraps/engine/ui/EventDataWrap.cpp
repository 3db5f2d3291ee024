#include "platform/engine/input/EventData.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/input/GraphicRaycaster.h"
#include "platform/lua/Sequences.h"
#include "scripting/binders/EngineValueForms.h"
#include "scripting/wraps/engine/ui/UiWraps.h"

namespace quillon::wraps {

using engine::BaseEventData;
using engine::EventSystem;
using engine::GameObject;
using engine::PointerEventData;

namespace {

Ref<GameObject> CurrentRaycastObject(const PointerEventData& data) {
  return data.pointerCurrentRaycast.gameObject;
}
Ref<GameObject> PressRaycastObject(const PointerEventData& data) {
  return data.pointerPressRaycast.gameObject;
}
Ref<lua::HostArray<Ref<GameObject>>> Hovered(const PointerEventData& data) {
  return MakeRef<lua::HostArray<Ref<GameObject>>>(data.hovered);
}

Ref<EventSystem> Current() { return EventSystem::current(); }
void Select(EventSystem& system, Ref<GameObject> selected) { system.SetSelectedGameObject(selected); }
bool OverAnyObject(EventSystem& system) { return system.IsPointerOverGameObject(); }
bool OverAnyObjectBy(EventSystem& system, int32_t pointerId) {
  return system.IsPointerOverGameObject(pointerId);
}

}  // namespace

void Engine_UI_EventDataWrap::Register(lua::Binder& binder) {
  binder.Class<BaseEventData>("BaseEventData")
      .Method("Use", &BaseEventData::Use)
      .Method("Reset", &BaseEventData::Reset)
      .Getter("used", &BaseEventData::used)
      .Variable("selectedObject", &BaseEventData::selectedObject)
      .End();
  binder.Class<PointerEventData, BaseEventData>("PointerEventData")
      .Method("IsPointerMoving", &PointerEventData::IsPointerMoving)
      .Variable("pointerId", &PointerEventData::pointerId)
      .Variable("button", &PointerEventData::button)
      .Variable("position", &PointerEventData::position)
      .Variable("delta", &PointerEventData::delta)
      .Variable("pressPosition", &PointerEventData::pressPosition)
      .Variable("scrollDelta", &PointerEventData::scrollDelta)
      .Variable("pointerEnter", &PointerEventData::pointerEnter)
      .Variable("pointerPress", &PointerEventData::pointerPress)
      .Variable("rawPointerPress", &PointerEventData::rawPointerPress)
      .Variable("lastPress", &PointerEventData::lastPress)
      .Variable("pointerDrag", &PointerEventData::pointerDrag)
      .Variable("eligibleForClick", &PointerEventData::eligibleForClick)
      .Variable("clickCount", &PointerEventData::clickCount)
      .Variable("clickTime", &PointerEventData::clickTime)
      .Variable("useDragThreshold", &PointerEventData::useDragThreshold)
      .Variable("dragging", &PointerEventData::dragging)
      .Getter("hovered", &Hovered)
      .Getter("pressEventCamera", &PointerEventData::pressEventCamera)
      .Getter("enterEventCamera", &PointerEventData::enterEventCamera)
      .Getter("currentRaycastObject", &CurrentRaycastObject)
      .Getter("pressRaycastObject", &PressRaycastObject)
      .End();
  binder.OpenModule("PointerEventData");
  binder.Enum<engine::PointerButton>("InputButton");
  binder.CloseModule();
  binder.Class<EventSystem, engine::UIBehaviour>("EventSystem")
      .StaticProperty("current", &Current)
      .Method("SetSelectedGameObject", &Select)
      .Method("IsPointerOverGameObject", &OverAnyObject, &OverAnyObjectBy)
      .Method("GetPointerData", &EventSystem::GetPointerData)
      .Variable("pixelDragThreshold", &EventSystem::pixelDragThreshold)
      .Getter("currentSelectedGameObject", &EventSystem::currentSelectedGameObject)
      .End();
  binder.Class<engine::GraphicRaycaster, engine::UIBehaviour>("GraphicRaycaster")
      .Variable("ignoreReversedGraphics", &engine::GraphicRaycaster::ignoreReversedGraphics)
      .End();
}

}  // namespace quillon::wraps
