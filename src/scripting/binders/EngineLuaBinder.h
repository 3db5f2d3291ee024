#pragma once
/// The engine binder: the engine's types for the scripts, in module Engine. It runs first in the custom
/// bind, before the groups whose types derive from them.

struct lua_State;

namespace quillon {

struct EngineLuaBinder {
  /// Registers every engine wrap into the state, module Engine. Main thread.
  static void Bind(lua_State* L);
};

}  // namespace quillon
