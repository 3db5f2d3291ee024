/*
 * Publishes virtual input, pointer and touch listeners, and text input helpers to Lua. Pointer
 * handlers take a C++ reference, so Forward stands between them and the event object a script
 * passes, and rejects an empty one. Events that accept several listeners are classes of their own,
 * which RegisterEvent binds with one common set of members; the button and the touch pad register
 * theirs before the component that exposes them. Simple callbacks are plain variables that a
 * script assigns.
 */
#include "scripting/wraps/UiInputWraps.h"

#include "base/Error.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/MapForm.h"
#include "scripting/binders/EngineValueForms.h"
#include "ui/input/ClickEventListener.h"
#include "ui/input/ClickPanel.h"
#include "ui/input/MouseEventListener.h"
#include "ui/input/PressButton.h"
#include "ui/input/TouchIgnore.h"
#include "ui/input/UITouchPad.h"
#include "ui/input/VirtualInput.h"
#include "ui/text/IME.h"
#include "ui/text/InputCheck.h"
#include "ui/text/InputFieldWrapper.h"

namespace quillon {

using engine::PointerEventData;

namespace {

/// A pointer handler as the scripts call it, with the record as an object.
template <class T, void (T::*Handler)(PointerEventData&)>
void Forward(T& self, Ref<PointerEventData> eventData) {
  // An empty record raises an error in the calling script instead of being dereferenced. The skill
  // joystick's adapter differs here: it ignores such a call.
  if (!eventData) throw NullReferenceError("the pointer event is nil");
  (self.*Handler)(*eventData);
}

/// A component's event object: listeners by Lua function, and raising it from a script.
template <class E>
void RegisterEvent(lua::Binder& binder, std::string_view name) {
  // The four members are looked up in the concrete event type, so a type lacking one of them fails
  // to compile where it is registered below, not when a script calls it. No base class is given.
  binder.Class<E>(name)
      .Method("AddListener", &E::AddListener)
      .Method("RemoveListener", &E::RemoveListener)
      .Method("RemoveAllListeners", &E::RemoveAllListeners)
      .Method("Invoke", &E::Invoke)
      .End();
}

}  // namespace

void Quillon_VirtualInputManagerWrap::Register(lua::Binder& binder) {
  using M = VirtualInputManager;
  // GetAxis has two forms with different routes. GetAxis("Move") goes to the manager's own
  // function, while GetAxis("Move", true) skips it and asks the current virtualInput() object with
  // raw set to true. The lambdas are needed to give each form a signature of its own.
  // isMobileInput can be read and assigned; mousePosition has a getter only, and the registered
  // position setters take one axis each.
  binder.StaticLibrary("VirtualInputManager")
      .Function("RegisterVirtualAxis", &M::RegisterVirtualAxis)
      .Function("RegisterVirtualButton", &M::RegisterVirtualButton)
      .Function("UnRegisterVirtualAxis", &M::UnRegisterVirtualAxis)
      .Function("UnRegisterVirtualButton", &M::UnRegisterVirtualButton)
      .Function("VirtualAxisReference", &M::VirtualAxisReference)
      .Function(
          "GetAxis", [](const std::string& name) { return M::GetAxis(name); },
          [](const std::string& name, bool raw) { return M::virtualInput().GetAxis(name, raw); })
      .Function("GetAxisRaw", &M::GetAxisRaw)
      .Function("GetButton", &M::GetButton)
      .Function("GetButtonDown", &M::GetButtonDown)
      .Function("GetButtonUp", &M::GetButtonUp)
      .Function("SetButtonDown", &M::SetButtonDown)
      .Function("SetButtonUp", &M::SetButtonUp)
      .Function("SetAxisPositive", &M::SetAxisPositive)
      .Function("SetAxisNegative", &M::SetAxisNegative)
      .Function("SetAxisZero", &M::SetAxisZero)
      .Function("SetAxis", &M::SetAxis)
      .Function("SetVirtualMousePositionX", &M::SetVirtualMousePositionX)
      .Function("SetVirtualMousePositionY", &M::SetVirtualMousePositionY)
      .Function("SetVirtualMousePositionZ", &M::SetVirtualMousePositionZ)
      .StaticProperty("isMobileInput", &M::isMobileInput, &M::setIsMobileInput)
      .StaticProperty("mousePosition", &M::mousePosition)
      .End();
}

// Also the base of TouchIgnoreUI, registered further down, so a change to these members concerns
// scripts that use either class.
void Quillon_TouchIgnoreRectWrap::Register(lua::Binder& binder) {
  binder.Class<TouchIgnoreRect, engine::Behaviour>("TouchIgnoreRect")
      .Method("IsRaycastLocationValid", &TouchIgnoreRect::IsRaycastLocationValid)
      .Method("IgnoreCircle", &TouchIgnoreRect::IgnoreCircle)
      .Method("IgnoreRect", &TouchIgnoreRect::IgnoreRect)
      .Variable("screenRect", &TouchIgnoreRect::screenRect)
      .Variable("radius", &TouchIgnoreRect::radius)
      .Variable("test", &TouchIgnoreRect::test)
      .End();
}

// Forward needs the class spelled out before the handler, because the handler's pointer type
// depends on it. The handler must be declared in that class itself: a pointer to a member
// inherited from a base does not convert for a template argument. Lua names are case-sensitive,
// and the spelling varies here: EnterCallBack and ExitCallBack have a capital B, DownCallback and
// the other callbacks do not.
void Quillon_ClickEventListenerWrap::Register(lua::Binder& binder) {
  using C = ClickEventListener;
  binder.Class<C, engine::Behaviour>("ClickEventListener")
      .Method("OnPointerEnter", &Forward<C, &C::OnPointerEnter>)
      .Method("OnPointerExit", &Forward<C, &C::OnPointerExit>)
      .Method("OnPointerDown", &Forward<C, &C::OnPointerDown>)
      .Method("OnPointerUp", &Forward<C, &C::OnPointerUp>)
      .Method("OnPointerClick", &Forward<C, &C::OnPointerClick>)
      .Method("OnBeginDrag", &Forward<C, &C::OnBeginDrag>)
      .Method("OnDrag", &Forward<C, &C::OnDrag>)
      .Method("OnEndDrag", &Forward<C, &C::OnEndDrag>)
      .Variable("penetrate", &C::penetrate)
      .Variable("DownCallback", &C::DownCallback)
      .Variable("UpCallback", &C::UpCallback)
      .Variable("DragBeginCallback", &C::DragBeginCallback)
      .Variable("DragCallback", &C::DragCallback)
      .Variable("DragEndCallback", &C::DragEndCallback)
      .Variable("ClickCallback", &C::ClickCallback)
      .Variable("EnterCallBack", &C::EnterCallBack)
      .Variable("ExitCallBack", &C::ExitCallBack)
      .End();
}

// Only the callback slots are registered, no handler methods, so a script cannot raise these
// events through this class. The names start in lower case, unlike those of ClickEventListener:
// enterCallBack here, EnterCallBack there.
void Quillon_MouseEventListenerWrap::Register(lua::Binder& binder) {
  using M = MouseEventListener;
  binder.Class<M, engine::Behaviour>("MouseEventListener")
      .Variable("enterCallBack", &M::enterCallBack)
      .Variable("exitCallBack", &M::exitCallBack)
      .Variable("downCallBack", &M::downCallBack)
      .Variable("upCallBack", &M::upCallBack)
      .Variable("overCallBack", &M::overCallBack)
      .Variable("upAsButtonCallBack", &M::upAsButtonCallBack)
      .End();
}

void Quillon_ClickPanelWrap::Register(lua::Binder& binder) {
  binder.Class<ClickPanel, engine::Graphic>("ClickPanel")
      .Variable("clickCallback", &ClickPanel::clickCallback)
      .End();
}

// Names TouchIgnoreRect as its base instead of the engine's Behaviour, so the circle and rectangle
// members are not listed again.
void Quillon_TouchIgnoreUIWrap::Register(lua::Binder& binder) {
  binder.Class<TouchIgnoreUI, TouchIgnoreRect>("TouchIgnoreUI")
      .Method("IgnoreTransform", &TouchIgnoreUI::IgnoreTransform)
      .Variable("uiTransform", &TouchIgnoreUI::uiTransform)
      .End();
}

// CheckIfWin7 is bound with Function and needs no component, while EnableIme is called on one.
void Quillon_IMEWrap::Register(lua::Binder& binder) {
  binder.Class<IME, engine::Behaviour>("IME")
      .Method("EnableIme", &IME::EnableIme)
      .Function("CheckIfWin7", &IME::CheckIfWin7)
      .Variable("keyboard", &IME::keyboard)
      .Variable("textComposition", &IME::textComposition)
      .Variable("textTitle", &IME::textTitle)
      .Variable("candidatePanel", &IME::candidatePanel)
      .Variable("textCandidate", &IME::textCandidate)
      .End();
}

void Quillon_PressButtonWrap::Register(lua::Binder& binder) {
  // The event type gets its own class entry so that a script reading onPress has AddListener and
  // the other event members to call on it.
  RegisterEvent<ButtonPressEvent>(binder, "ButtonPressEvent");
  binder.Class<PressButton, engine::Button>("PressButton").Variable("onPress", &PressButton::onPress).End();
}

// validateLength is called on the class, so a script can use it without an InputCheck component;
// init needs one.
void Quillon_InputCheckWrap::Register(lua::Binder& binder) {
  binder.Class<InputCheck, engine::Behaviour>("InputCheck")
      .Method("init", &InputCheck::init)
      .Function("validateLength", &InputCheck::validateLength)
      .Variable("fontMaxCount", &InputCheck::fontMaxCount)
      .End();
}

// The method ActivateInput and the variable isActivateInput are separate entries: assigning the
// variable does not call the method.
void Quillon_InputFieldWrapperWrap::Register(lua::Binder& binder) {
  binder.Class<InputFieldWrapper, engine::InputField>("InputFieldWrapper")
      .Method("ActivateInput", &InputFieldWrapper::ActivateInput)
      .Variable("isActivateInput", &InputFieldWrapper::isActivateInput)
      .End();
}

void Quillon_UITouchPadWrap::Register(lua::Binder& binder) {
  // The type and the string are tied together only by this line. A wrong string still compiles and
  // shows up only when a script looks for the name, so keep both in step when renaming an event.
  RegisterEvent<OnWipeStartHandler>(binder, "OnWipeStartHandler");
  RegisterEvent<OnWipeHandler>(binder, "OnWipeHandler");
  RegisterEvent<OnWipeEndHandler>(binder, "OnWipeEndHandler");
  RegisterEvent<OnPinchStartHandler>(binder, "OnPinchStartHandler");
  RegisterEvent<OnPinchHandler>(binder, "OnPinchHandler");
  RegisterEvent<OnPinchEndHandler>(binder, "OnPinchEndHandler");
  RegisterEvent<OnClickHandler>(binder, "OnClickHandler");
  RegisterEvent<OnPointerUpHandler>(binder, "OnPointerUpHandler");
  RegisterEvent<OnTouchStartHandler>(binder, "OnTouchStartHandler");
  RegisterEvent<OnTouchEndHandler>(binder, "OnTouchEndHandler");
  using P = UITouchPad;
  // The seven pointer methods let a script feed the pad an event by hand, and an empty one raises
  // the error from Forward. The strings are what scripts must write, including the capital P in
  // useFixedUPdate, so correcting a spelling here breaks scripts that use it.
  binder.Class<P, engine::UIBehaviour>("UITouchPad")
      .Method("OnPointerClick", &Forward<P, &P::OnPointerClick>)
      .Method("OnBeginDrag", &Forward<P, &P::OnBeginDrag>)
      .Method("OnDrag", &Forward<P, &P::OnDrag>)
      .Method("OnPointerEnter", &Forward<P, &P::OnPointerEnter>)
      .Method("OnPointerExit", &Forward<P, &P::OnPointerExit>)
      .Method("OnPointerDown", &Forward<P, &P::OnPointerDown>)
      .Method("OnPointerUp", &Forward<P, &P::OnPointerUp>)
      .Variable("penetrate", &P::penetrate)
      .Variable("onWipeStart", &P::onWipeStart)
      .Variable("onWipe", &P::onWipe)
      .Variable("onWipeEnd", &P::onWipeEnd)
      .Variable("onPinchStart", &P::onPinchStart)
      .Variable("onPinch", &P::onPinch)
      .Variable("onPinchEnd", &P::onPinchEnd)
      .Variable("onClick", &P::onClick)
      .Variable("onTouchStart", &P::onTouchStart)
      .Variable("onTouchEnd", &P::onTouchEnd)
      .Variable("touchType", &P::touchType)
      .Variable("useFixedUPdate", &P::useFixedUPdate)
      .Variable("wipeSpeed", &P::wipeSpeed)
      .Variable("pinchSpeed", &P::pinchSpeed)
      .Variable("isFocused", &P::isFocused)
      .Variable("enableTouch", &P::enableTouch)
      .End();
}

}  // namespace quillon
