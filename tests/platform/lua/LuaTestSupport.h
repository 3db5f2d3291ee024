#pragma once
// A state and helpers for running Lua from tests as users meet it.

#include <gtest/gtest.h>

#include <string>

#include "platform/lua/LuaException.h"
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

}  // namespace quillon::lua::testing
