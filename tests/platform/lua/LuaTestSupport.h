#pragma once
// A state and helpers for running Lua from tests as users meet it.

#include <gtest/gtest.h>

#include <string>

#include "platform/lua/LuaException.h"
#include "platform/lua/Stack.h"
#include "platform/lua/State.h"

namespace quillon::lua::testing {

/// Runs `code` and returns the Lua error text, or "" when it ran.
inline std::string ErrorOf(State& state, const std::string& code) {
  try {
    state.DoString(code);
  } catch (const LuaException& error) {
    return error.LuaText();
  }
  return "";
}

/// Whether the Lua expression `condition` holds in the state's globals.
inline bool Holds(State& state, const std::string& condition) {
  state.DoString("__probe = (" + condition + ") and true or false");
  lua_State* L = state.Raw();
  PushGlobalTable(L);
  GetField(L, -1, "__probe");
  const bool holds = CheckBool(L, -1);
  Pop(L, 2);
  return holds;
}

}  // namespace quillon::lua::testing
