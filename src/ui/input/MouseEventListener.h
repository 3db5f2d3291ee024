#pragma once
/// Forwards the mouse calls of a 3D object with a collider to Lua functions.

#include "platform/engine/input/ColliderMouse.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

/// Each call runs its function, when set, with no argument; the functions are dropped at destruction.
/// Main thread only.
class MouseEventListener : public Extends<MouseEventListener, engine::Behaviour>,
                           public engine::IMouseHandler {
 public:
  static const TypeInfo& StaticType();

  Ref<lua::LuaFunction> enterCallBack;
  Ref<lua::LuaFunction> exitCallBack;
  Ref<lua::LuaFunction> downCallBack;
  Ref<lua::LuaFunction> upCallBack;
  Ref<lua::LuaFunction> overCallBack;
  Ref<lua::LuaFunction> upAsButtonCallBack;

  void OnMouseEnter() override { Call(enterCallBack); }
  void OnMouseExit() override { Call(exitCallBack); }
  void OnMouseDown() override { Call(downCallBack); }
  void OnMouseUp() override { Call(upCallBack); }
  void OnMouseOver() override { Call(overCallBack); }
  void OnMouseUpAsButton() override { Call(upAsButtonCallBack); }

 protected:
  void OnDestroyed() override;

 private:
  static void Call(const Ref<lua::LuaFunction>& callback) {
    Ref<lua::LuaFunction> function = callback;
    if (function) function->Invoke();
  }
};

}  // namespace quillon
