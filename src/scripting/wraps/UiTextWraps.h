#pragma once
/// The wraps of the UI's text widgets and tools: the sprite table and the rich text, the keyed text, the
/// rectangle and colour tools, and the system's functions on the engine's UI types.

#include "platform/lua/Binder.h"

namespace quillon {

/// Group Quillon.
struct Quillon_SpriteInfoManagerWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_UIToolWrap {
  static void Register(lua::Binder& binder);
};

/// Group QuillonArt.
struct Quillon_SpriteTextWrap {
  static void Register(lua::Binder& binder);
};
/// In the engine UI's module.
struct Engine_UI_TextProWrap {
  static void Register(lua::Binder& binder);
};

/// The extension functions on the engine's UI types, added to their registrations by the engine UI
/// binder after its own members.
struct WidgetExtensionWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
