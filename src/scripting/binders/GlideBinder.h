#pragma once
/// The tweening library's binder: module Glide with the tween and its settings, and the getter and setter
/// converters of every tweened value type.

struct lua_State;

namespace quillon {

/// Runs before the binder groups, as the platform binders do. Main thread.
struct GlideBinder {
  static void Bind(lua_State* L);
  /// Puts the getter and setter delegate types of each tweened value into the shared dictionary.
  static void RegisterDelegates();
};

}  // namespace quillon
