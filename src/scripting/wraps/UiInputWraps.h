#pragma once
/// The wraps of the UI's input types: pointer forwarding, the touch pad, touch holes, the joystick, the
/// virtual input and the input-field helpers.

#include "platform/lua/Binder.h"

namespace quillon {

/// Group Quillon.
struct Quillon_VirtualInputManagerWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_TouchIgnoreRectWrap {
  static void Register(lua::Binder& binder);
};

/// Group QuillonArt.
struct Quillon_ClickEventListenerWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_MouseEventListenerWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_JoystickWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_ClickPanelWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_TouchIgnoreUIWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_IMEWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_PressButtonWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_InputCheckWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_InputFieldWrapperWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_UITouchPadWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
