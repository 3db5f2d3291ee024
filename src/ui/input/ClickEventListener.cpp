/*
 * Routes pointer events to the Lua function set for each. Down, up and click may first go through
 * PointerPassThrough; drag, enter and exit go straight to Call, which skips an unset function.
 * Destruction drops the references to the functions.
 */
#include "ui/input/ClickEventListener.h"

#include "ui/input/PointerPassThrough.h"

namespace quillon {

const TypeInfo& ClickEventListener::StaticType() {
  static const TypeInfo type =
      ClassBuilder<ClickEventListener, engine::Behaviour>("Quillon.ClickEventListener")
          .Field("penetrate", &ClickEventListener::penetrate, FieldFlags::SerializeField)
          .Build();
  return type;
}

void ClickEventListener::Call(const Ref<lua::LuaFunction>& callback, engine::PointerEventData& eventData) {
  // Held through the call: the function may replace itself or destroy this component.
  Ref<lua::LuaFunction> function = callback;
  if (function) function->Invoke(Ref<engine::PointerEventData>(&eventData));
}

void ClickEventListener::OnPointerDown(engine::PointerEventData& eventData) {
  // Passing on comes before this element's own function, which may destroy the component and its
  // object; the object is thus still needed only up to here.
  if (penetrate)
    PointerPassThrough::PassEvent(GetGameObject(), eventData, &engine::IPointerDownHandler::OnPointerDown);
  Call(DownCallback, eventData);
}

void ClickEventListener::OnPointerUp(engine::PointerEventData& eventData) {
  if (penetrate)
    PointerPassThrough::PassEvent(GetGameObject(), eventData, &engine::IPointerUpHandler::OnPointerUp);
  Call(UpCallback, eventData);
}

void ClickEventListener::OnPointerClick(engine::PointerEventData& eventData) {
  if (penetrate) {
    PointerPassThrough::PassEvent(GetGameObject(), eventData, &engine::IPointerClickHandler::OnPointerClick);
  }
  Call(ClickCallback, eventData);
}

void ClickEventListener::OnDestroyed() {
  // Each function set here is a counted reference into Lua; clearing them lets go of whatever the
  // closures hold.
  DownCallback = UpCallback = DragBeginCallback = DragCallback = DragEndCallback = ClickCallback =
      EnterCallBack = ExitCallBack = nullptr;
  engine::Behaviour::OnDestroyed();
}

}  // namespace quillon
