#pragma once
/// The extra libraries a game's scripts expect beside Lua's own.

struct lua_State;

namespace quillon::lua {

/// Loads struct, lpeg, cjson and "cjson.safe" as modules (in package.loaded and as globals of those
/// names), and preloads "socket.core" and "mime.core" for require.
void OpenExtraLibraries(lua_State* L);

/// The classic binary packing library: struct.pack(format, ...), struct.unpack(format, data [, start]),
/// struct.size(format).
int OpenStruct(lua_State* L);

}  // namespace quillon::lua
