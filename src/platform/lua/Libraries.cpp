/*
 * Registers the extra libraries in two ways: Require runs a library's opener at once, while
 * Preload only records it, so that the script's first require runs it.
 */
#include "platform/lua/Libraries.h"

#include <lua.hpp>

extern "C" {
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
int luaopen_lpeg(lua_State* L);
int luaopen_socket_core(lua_State* L);
int luaopen_mime_core(lua_State* L);
}

namespace quillon::lua {

namespace {

void Require(lua_State* L, const char* name, lua_CFunction open, bool global) {
  luaL_requiref(L, name, open, global ? 1 : 0);
  // luaL_requiref leaves a copy of the module on the stack.
  lua_pop(L, 1);
}

void Preload(lua_State* L, const char* name, lua_CFunction open) {
  // Creates the preload table if the registry has none yet.
  luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
  lua_pushcfunction(L, open);
  lua_setfield(L, -2, name);
  lua_pop(L, 1);
}

}  // namespace

void OpenExtraLibraries(lua_State* L) {
  Require(L, "struct", &OpenStruct, true);
  Require(L, "lpeg", &luaopen_lpeg, true);
  Require(L, "cjson", &luaopen_cjson, true);
  Require(L, "cjson.safe", &luaopen_cjson_safe, false);
  Preload(L, "socket.core", &luaopen_socket_core);
  Preload(L, "mime.core", &luaopen_mime_core);
}

}  // namespace quillon::lua
