/*
 * Publishes the on-screen joystick to Lua, with its pointer handlers, settings and click
 * callbacks. Most entries point straight at a Joystick member, but the four pointer handlers pass
 * through Forward, which turns a counted event reference into the plain C++ reference they take.
 */
#include "scripting/wraps/UiInputWraps.h"

#include "scripting/binders/EngineValueForms.h"
#include "ui/input/Joystick.h"

namespace quillon {

namespace {
// The handler is a template argument, so each instantiation is an ordinary function with no
// captured state, and its address can be handed to Method. The explicit self parameter takes the
// place of the member function's object.
template <void (Joystick::*Handler)(engine::PointerEventData&)>
void Forward(Joystick& self, Ref<engine::PointerEventData> eventData) {
  // An empty reference ends the call here without reaching the joystick, because the handlers take
  // a reference and could not be given a null.
  if (eventData) (self.*Handler)(*eventData);
}
}  // namespace

void Quillon_JoystickWrap::Register(lua::Binder& binder) {
  using J = Joystick;
  binder.Class<J, engine::Behaviour>("Joystick")
      .Method("SetIsDiableUpdateMove", &J::SetIsDiableUpdateMove)
      .Method("SetIsAutoRestoreDisable", &J::SetIsAutoRestoreDisable)
      .Method("ResetVirtualAxes", &J::ResetVirtualAxes)
      .Method("OnDrag", &Forward<&J::OnDrag>)
      .Method("OnPointerUp", &Forward<&J::OnPointerUp>)
      .Method("OnPointerDown", &Forward<&J::OnPointerDown>)
      .Method("OnPointerClick", &Forward<&J::OnPointerClick>)
      .Variable("MovementRange", &J::MovementRange)
      .Variable("horizontalAxisName", &J::horizontalAxisName)
      .Variable("verticalAxisName", &J::verticalAxisName)
      .Variable("buttonName", &J::buttonName)
      .Variable("sphereTransform", &J::sphereTransform)
      .Variable("keyboardTransform", &J::keyboardTransform)
      .Variable("isKeyboardFloat", &J::isKeyboardFloat)
      .Variable("isAutoHide", &J::isAutoHide)
      .Variable("isGiddy", &J::isGiddy)
      .Variable("isDiableUpdateMove", &J::isDiableUpdateMove)
      .Variable("isAutoRestoreDisable", &J::isAutoRestoreDisable)
      .Variable("dragStandard", &J::dragStandard)
      .Variable("defaultKeyboardPosition", &J::defaultKeyboardPosition)
      .Variable("indicator", &J::indicator)
      .Variable("onClick", &J::onClick)
      .Variable("onSelectClick", &J::onSelectClick)
      .End();
}

}  // namespace quillon
