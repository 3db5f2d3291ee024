#pragma once
/// The events of the touch pad and the joystick: engine UI events as counted objects, so that a component
/// owns them, scripts subscribe to them and an absent one is simply skipped.

#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/UiEvent.h"

namespace quillon {

/// A wipe began; no argument.
class OnWipeStartHandler final : public Extends<OnWipeStartHandler, Object>, public engine::UiEvent<> {
 public:
  static const TypeInfo& StaticType();
};
/// One wipe step: this frame's pointer movement times the wipe speed.
class OnWipeHandler final : public Extends<OnWipeHandler, Object>, public engine::UiEvent<engine::Vector2> {
 public:
  static const TypeInfo& StaticType();
};
/// A wipe ended; no argument.
class OnWipeEndHandler final : public Extends<OnWipeEndHandler, Object>, public engine::UiEvent<> {
 public:
  static const TypeInfo& StaticType();
};
/// A pinch began; no argument.
class OnPinchStartHandler final : public Extends<OnPinchStartHandler, Object>, public engine::UiEvent<> {
 public:
  static const TypeInfo& StaticType();
};
/// One pinch step: the change of the finger distance times the pinch speed, positive when spreading.
class OnPinchHandler final : public Extends<OnPinchHandler, Object>, public engine::UiEvent<float> {
 public:
  static const TypeInfo& StaticType();
};
/// A pinch ended; no argument.
class OnPinchEndHandler final : public Extends<OnPinchEndHandler, Object>, public engine::UiEvent<> {
 public:
  static const TypeInfo& StaticType();
};
/// A click, with its screen position in pixels.
class OnClickHandler final : public Extends<OnClickHandler, Object>, public engine::UiEvent<engine::Vector2> {
 public:
  static const TypeInfo& StaticType();
};
/// A release, with its screen position in pixels.
class OnPointerUpHandler final : public Extends<OnPointerUpHandler, Object>,
                                 public engine::UiEvent<engine::Vector2> {
 public:
  static const TypeInfo& StaticType();
};
/// The first finger went down; no argument.
class OnTouchStartHandler final : public Extends<OnTouchStartHandler, Object>, public engine::UiEvent<> {
 public:
  static const TypeInfo& StaticType();
};
/// The last finger went up; no argument.
class OnTouchEndHandler final : public Extends<OnTouchEndHandler, Object>, public engine::UiEvent<> {
 public:
  static const TypeInfo& StaticType();
};

}  // namespace quillon
