/*
 * Calls Lua functions by name through two small Lua helpers compiled for each state. HelpersOf
 * compiles them at first use and caches them by state address, and the three public functions
 * fetch them from there. CallMethod pushes its arguments by hand because their number varies,
 * while the other two use the typed Call.
 */
#include "runtime/script/ScriptCalls.h"

#include <unordered_map>

#include "platform/lua/Convert.h"

namespace quillon::ScriptCalls {

namespace {

// Compiled once a state. `target` nil stands for the globals.
constexpr std::string_view kCallByName = R"(
return function(target, name, withSelf, ...)
  local f = (target or _G)[name]
  if type(f) ~= "function" then return false end
  if withSelf then f(target, ...) else f(...) end
  return true
end)";

constexpr std::string_view kFindGlobal = R"(
return function(name)
  local f = _G[name]
  if type(f) == "function" then return f end
  return nil
end)";

struct Helpers {
  Ref<lua::LuaFunction> callByName;
  Ref<lua::LuaFunction> findGlobal;
};

Ref<lua::LuaFunction> Compile(lua::State& state, std::string_view code, std::string_view name) {
  // Running the loaded chunk once returns the inner function, which is what gets kept.
  return state.Load(code, name)->Call<Ref<lua::LuaFunction>>();
}

/// The helpers of the state, made again when the state at that address is a new one.
const Helpers& HelpersOf(lua::State& state) {
  static std::unordered_map<const lua::State*, Helpers> cache;
  Helpers& helpers = cache[&state];
  // A new cache entry holds null references and so is compiled here. The address alone is not
  // enough, since a later state can be allocated where a closed one was; Life() tells them apart.
  if (!helpers.callByName || helpers.callByName->Life() != state.Life() || !helpers.callByName->IsLive()) {
    helpers.callByName = Compile(state, kCallByName, "=ScriptCalls.callByName");
    helpers.findGlobal = Compile(state, kFindGlobal, "=ScriptCalls.findGlobal");
  }
  return helpers;
}

}  // namespace

bool CallMethod(const lua::LuaTable& table, std::string_view name, std::span<const Variant> args) {
  lua::State& state = lua::State::From(table.CallableState());
  const Helpers& helpers = HelpersOf(state);
  // The three extra arguments are the table, the name and the withSelf flag, so two script
  // arguments give a count of 5.
  const int count = static_cast<int>(args.size()) + 3;
  lua::CallFrame frame(*helpers.callByName, count);
  table.PushOnto(frame.L());
  lua::PushString(frame.L(), name);
  lua::PushBool(frame.L(), true);
  for (const Variant& arg : args) lua::Push(frame.L(), arg);
  frame.Run(count, 1);
  // This is the helper's own true or false; whatever the called function returns is discarded.
  return frame.ReadResult<bool>(-1);
}

bool CallGlobal(lua::State& state, std::string_view name) {
  // The null Variant makes the helper look in _G, and withSelf false calls the function without a
  // self argument.
  return HelpersOf(state).callByName->Call<bool>(Variant(), std::string(name), false);
}

Ref<lua::LuaFunction> FindGlobal(lua::State& state, std::string_view name) {
  return HelpersOf(state).findGlobal->Call<Ref<lua::LuaFunction>>(std::string(name));
}

}  // namespace quillon::ScriptCalls
