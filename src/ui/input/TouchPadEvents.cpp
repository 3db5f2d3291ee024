/*
 * Gives each touch pad event class its type description. They carry no fields, so one template
 * builds them all from a class and a name, and each StaticType just forwards to it.
 */
#include "ui/input/TouchPadEvents.h"

namespace quillon {

namespace {
// Each T gets its own instantiation and so its own static, built on the first call for that T. The
// name is used only then, so two classes must not share one T.
template <class T>
const TypeInfo& Describe(const char* name) {
  static const TypeInfo type = ClassBuilder<T, Object>(name).Build();
  return type;
}
}  // namespace

const TypeInfo& OnWipeStartHandler::StaticType() {
  return Describe<OnWipeStartHandler>("Quillon.OnWipeStartHandler");
}
const TypeInfo& OnWipeHandler::StaticType() { return Describe<OnWipeHandler>("Quillon.OnWipeHandler"); }
const TypeInfo& OnWipeEndHandler::StaticType() {
  return Describe<OnWipeEndHandler>("Quillon.OnWipeEndHandler");
}
const TypeInfo& OnPinchStartHandler::StaticType() {
  return Describe<OnPinchStartHandler>("Quillon.OnPinchStartHandler");
}
const TypeInfo& OnPinchHandler::StaticType() { return Describe<OnPinchHandler>("Quillon.OnPinchHandler"); }
const TypeInfo& OnPinchEndHandler::StaticType() {
  return Describe<OnPinchEndHandler>("Quillon.OnPinchEndHandler");
}
const TypeInfo& OnClickHandler::StaticType() { return Describe<OnClickHandler>("Quillon.OnClickHandler"); }
const TypeInfo& OnPointerUpHandler::StaticType() {
  return Describe<OnPointerUpHandler>("Quillon.OnPointerUpHandler");
}
const TypeInfo& OnTouchStartHandler::StaticType() {
  return Describe<OnTouchStartHandler>("Quillon.OnTouchStartHandler");
}
const TypeInfo& OnTouchEndHandler::StaticType() {
  return Describe<OnTouchEndHandler>("Quillon.OnTouchEndHandler");
}

}  // namespace quillon
