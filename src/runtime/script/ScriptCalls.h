#pragma once
/// Calls into the scripts by name. The lookup runs inside the same protected call as the function, so a
/// table whose metatable raises on a read reports a Lua error instead of ending the process.

#include <span>
#include <string_view>

#include "base/Ref.h"
#include "base/Variant.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/State.h"

namespace quillon::ScriptCalls {

/// Calls table[name](table, args...); false when that is not a function. A Lua error throws LuaException.
/// Main thread.
bool CallMethod(const lua::LuaTable& table, std::string_view name, std::span<const Variant> args);
/// Calls the global function `name` without arguments; false when it is not a function.
bool CallGlobal(lua::State& state, std::string_view name);
/// The global `name` when it is a function, else null.
Ref<lua::LuaFunction> FindGlobal(lua::State& state, std::string_view name);

}  // namespace quillon::ScriptCalls
