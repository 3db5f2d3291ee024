#pragma once
/// The engine UI binder: the engine's UI types for the scripts, in module Engine.UI (with the sprite, font
/// and text values in module Engine). It runs right after the engine binder, whose types it derives from.

struct lua_State;

namespace quillon {

struct EngineUiLuaBinder {
  /// Registers every engine UI wrap into the state. Main thread.
  static void Bind(lua_State* L);
};

}  // namespace quillon
