#pragma once
/// The scripts' tween functions: start a value tween from a Lua getter and setter, or tween a plain
/// number and hand each step to a Lua function.

struct lua_State;

namespace quillon {

/// The global table GlideExtension with 15 functions: ToQuaternion (its end value given as Euler
/// angles), ToVector4, ToVector3, ToColor, ToRectOffset, ToRect, ToVector2, ToInt, ToDouble, ToFloat,
/// ToUint, ToString, ToUlong, ToLong, each (getter, setter, end value, seconds), and UpdateNumber(from, to,
/// seconds, function). Each returns the tween.
struct GlideExtension {
  /// Registers the table; runs right after the binder groups. Main thread.
  static void Register(lua_State* L);
};

}  // namespace quillon
