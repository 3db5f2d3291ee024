/*
 * Publishes the two key pollers, KeyEvent and KeyEventDispatcher, together with the key record and
 * the state enum that belongs to each. The pollers are registered as separate classes over
 * IMUIBase, and their script names follow different casing: KeyEvent has SetKeyCodeKey, the
 * dispatcher setKeyCodeKeyboard. Lua compares names by case, so a call written for one does not
 * carry over to the other.
 */
#include "scripting/wraps/KeyWraps.h"

#include "platform/lua/LuaDelegate.h"
#include "platform/lua/MapForm.h"
#include "ui/input/KeyEvent.h"
#include "ui/input/KeyEventDispatcher.h"

namespace quillon {

void Quillon_KeyEventWrap::Register(lua::Binder& binder) {
  // Scripts know KeyEventKey by the shorter name Key. It is registered without a base class and
  // closed with End before KeyEvent is opened.
  binder.Class<KeyEventKey>("Key")
      .Method("SetInteractable", &KeyEventKey::SetInteractable)
      .Method("SetKeyButton", &KeyEventKey::SetKeyButton)
      .Method("SetKeyCode", &KeyEventKey::SetKeyCode)
      .Variable("eventName", &KeyEventKey::eventName)
      .Variable("state", &KeyEventKey::state)
      .Variable("code", &KeyEventKey::code)
      .Variable("button", &KeyEventKey::button)
      .Variable("interactable", &KeyEventKey::interactable)
      .Variable("hold", &KeyEventKey::hold)
      .End();
  // GetKeyCode is bound with Function instead of Method, so it takes no KeyEvent instance, unlike
  // the entries around it.
  binder.Class<KeyEvent, IMUIBase>("KeyEvent")
      .Method("SetAllKeyUp", &KeyEvent::SetAllKeyUp)
      .Method("SetKeyUpByList", &KeyEvent::SetKeyUpByList)
      .Method("SetAnyKeyboard", &KeyEvent::SetAnyKeyboard)
      .Function("GetKeyCode", &KeyEvent::GetKeyCode)
      .Method("SubscribeKeyboard", &KeyEvent::SubscribeKeyboard)
      .Method("SubscribeButton", &KeyEvent::SubscribeButton)
      .Method("Unsubscribe", &KeyEvent::Unsubscribe)
      .Method("SetKeyCodeKey", &KeyEvent::SetKeyCodeKey)
      .Method("SetKeyInterable", &KeyEvent::SetKeyInterable)
      .Method("SetKeyEventInterable", &KeyEvent::SetKeyEventInterable)
      .Variable("listeners", &KeyEvent::listeners)
      .Variable("isAnyKey", &KeyEvent::isAnyKey)
      .Variable("callback", &KeyEvent::callback)
      .Variable("isInputting", &KeyEvent::isInputting)
      .Variable("interactable", &KeyEvent::interactable)
      .Variable("isShowLog", &KeyEvent::isShowLog)
      .End();
}

void Quillon_KeyEventDispatcherWrap::Register(lua::Binder& binder) {
  using D = KeyEventDispatcher;
  // mouseList belongs to the class, so every dispatcher shares one list. The unary plus turns the
  // lambda into a plain function pointer, and its declared return type fixes the result as a Ref
  // to the list.
  binder.Class<D, IMUIBase>("KeyEventDispatcher")
      .Method("subscribeButton", &D::subscribeButton)
      .Method("subscribeKeyboard", &D::subscribeKeyboard)
      .Method("subScribeAnyKeyboard", &D::subScribeAnyKeyboard)
      .Method("subscribe", &D::subscribe)
      .Method("unsubscribe", &D::unsubscribe)
      .Method("addListenKey", &D::addListenKey)
      .Method("removeListenKey", &D::removeListenKey)
      .Method("setKeyInterable", &D::setKeyInterable)
      .Method("setKeyCodeKeyboard", &D::setKeyCodeKeyboard)
      .StaticProperty(
          "mouseList", +[]() -> Ref<lua::HostList<std::string>> { return D::mouseList(); }, &D::setMouseList)
      .End();
}

void Quillon_KeyEvent_KeyStateWrap::Register(lua::Binder& binder) { binder.Enum<KeyEventState>("KeyState"); }
void Quillon_KeyEventDispatcher_KeyStateWrap::Register(lua::Binder& binder) {
  // This enum has the same script name as the KeyEvent one but a different C++ type; only the
  // module keeps the two apart.
  binder.Enum<KeyDispatchState>("KeyState");
}

}  // namespace quillon
