#pragma once
/// Forwards a UI element's pointer events to Lua functions.

#include "platform/engine/input/EventInterfaces.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

/// Each event calls its function, when set, with the pointer record. With `penetrate`, down, up and click
/// first reach the element right behind this one. The functions are dropped at destruction. Main thread
/// only.
class ClickEventListener : public Extends<ClickEventListener, engine::Behaviour>,
                           public engine::IPointerUpHandler,
                           public engine::IPointerClickHandler,
                           public engine::IPointerDownHandler,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler {
 public:
  static const TypeInfo& StaticType();

  bool penetrate = false;
  Ref<lua::LuaFunction> DownCallback;
  Ref<lua::LuaFunction> UpCallback;
  Ref<lua::LuaFunction> DragBeginCallback;
  Ref<lua::LuaFunction> DragCallback;
  Ref<lua::LuaFunction> DragEndCallback;
  Ref<lua::LuaFunction> ClickCallback;
  Ref<lua::LuaFunction> EnterCallBack;
  Ref<lua::LuaFunction> ExitCallBack;

  void OnPointerEnter(engine::PointerEventData& eventData) override { Call(EnterCallBack, eventData); }
  void OnPointerExit(engine::PointerEventData& eventData) override { Call(ExitCallBack, eventData); }
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override { Call(DragBeginCallback, eventData); }
  void OnDrag(engine::PointerEventData& eventData) override { Call(DragCallback, eventData); }
  void OnEndDrag(engine::PointerEventData& eventData) override { Call(DragEndCallback, eventData); }

 protected:
  void OnDestroyed() override;

 private:
  static void Call(const Ref<lua::LuaFunction>& callback, engine::PointerEventData& eventData);
};

}  // namespace quillon
