#pragma once
/// The host's own script functions beside the generated bindings, and the one way the rest of the client
/// calls a Lua function with a list of arguments.

#include <span>
#include <string_view>

#include "base/Variant.h"
#include "platform/lua/LuaRef.h"

struct lua_State;

namespace quillon {

namespace LuaCallExtension {
/// Calls fun(args...) in protected mode; null `args` calls it with none. A Lua error throws LuaException
/// with the Lua text and traceback; a stack that cannot hold the arguments throws LuaException "stack
/// overflow" before anything is pushed. Main thread.
void CallWithArgs(const lua::LuaFunction& fun, const std::span<const Variant>* args);
}  // namespace LuaCallExtension

/// Registered by the script host's bind step. Main thread.
namespace LuaWrapExtends {
/// The global "getTextAssetBytes", the engine application's read-only "persistentDataPath", and the
/// length aliases of bound arrays ("Count", "__len") and lists ("Length", "__len").
void Register(lua_State* L);
/// Pushes the class table registered for the Lua path ("System.Array") and returns true; false, with the
/// error "The extend class doens't exist: " and the path, when there is none.
bool BeginExtendClass(lua_State* L, std::string_view luaPath);
/// Pops what BeginExtendClass pushed.
void EndExtendClass(lua_State* L);
}  // namespace LuaWrapExtends

/// The host's extension that runs last in the custom bind step, after the engine's own registrations.
namespace LuaWrapExtends2 {
/// Adds "DumpVariables" to the bound engine-object type when the engine's types are bound; otherwise
/// logs the error "The extend class doens't exist: Engine.GameObject".
void Register2(lua_State* L);
}  // namespace LuaWrapExtends2

}  // namespace quillon
