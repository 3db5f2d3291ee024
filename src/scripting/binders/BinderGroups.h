#pragma once
/// The four binder groups and their delegate factories. Each binder registers its group's types module by
/// module, then its delegate constructors in module System, then its factory's converters, and logs how
/// long that took.

#include <functional>

struct lua_State;

namespace quillon {

namespace lua {
class State;
}

/// Group Quillon: the system's own types, and five delegate types.
struct QuillonLuaBinder {
  static void Bind(lua_State* L);
};
/// Group QuillonArt: presentation types, and three delegate types.
struct QuillonArtLuaBinder {
  static void Bind(lua_State* L);
};
/// Group FireBase: the sign-in and ads services; no delegate types.
struct FireBaseLuaBinder {
  static void Bind(lua_State* L);
};
/// Group MarlowVoice: the voice classes. Built but never run: scripts reach voice chat through the voice
/// interfaces of group Quillon.
struct MarlowVoiceLuaBinder {
  static void Bind(lua_State* L);
};

/// Each group's factory; Register runs at the end of its binder.
struct QuillonDelegateFactory {
  static void Register();
};
struct QuillonArtDelegateFactory {
  static void Register();
};
struct FireBaseDelegateFactory {
  static void Register() {}
};
struct MarlowVoiceDelegateFactory {
  static void Register() {}
};

/// The platform binders that run before the groups and the tweening library's binder: the engine's and
/// the engine UI's types. Each is set by the layer that binds those types; an unset one is skipped.
struct PlatformBinders {
  std::function<void(lua_State*)> engine;
  std::function<void(lua_State*)> engineUi;
};

/// The custom bind step of the script host.
struct LuaCustomBind {
  /// The platform binders, then the groups Quillon, QuillonArt and FireBase, then the script host's
  /// extension (it adds to the engine's registrations, so it runs after them). Main thread.
  static void Bind(lua_State* L);
  static PlatformBinders& Platform();
  /// The script host's extension, run last.
  static std::function<void(lua_State*)>& Extension();
};

}  // namespace quillon
