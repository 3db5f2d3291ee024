#pragma once
/// The userdata behind an object handle, and the metamethods every handle shares. Private to the layer.

#include <lua.hpp>

#include <cstdint>

#include "base/Ref.h"
#include "platform/lua/Handles.h"

namespace quillon::lua {

/// Marks a userdata as one of the layer's object handles; checked together with the exact size, so a
/// foreign userdata is never taken for a handle.
inline constexpr uint64_t kHandleMagic = 0x51'4c'48'61'6e'64'6c'65ULL;

struct Handle {
  uint64_t magic = kHandleMagic;
  Ref<Object> object;
  const Ancestry* ancestry = nullptr;
};

/// The handle at `index`, or null for any other value. Two calls into Lua, since this runs on every
/// member access: lua_touserdata is null for values that are not userdata, and a light userdata has a raw
/// length of 0, so only a full userdata of a handle's size is read.
inline Handle* HandleAt(lua_State* L, int index) {
  auto* handle = static_cast<Handle*>(lua_touserdata(L, index));
  if (handle == nullptr || lua_rawlen(L, index) != sizeof(Handle)) return nullptr;
  return handle->magic == kHandleMagic ? handle : nullptr;
}

/// Sets the metamethods shared by all handles (__gc, __tostring, __eq) into the table on the top.
void SetHandleMetamethods(lua_State* L);
/// The text form of the handle at position 1 ("null" once its object is gone).
int HandleToString(lua_State* L);
/// Exactly two arguments, compared as engine objects: a destroyed object equals nil.
int HandleEquals(lua_State* L);
/// Sets __index and __newindex of an opaque reference's metatable (on the top): any member is unknown.
void SetOpaqueIndex(lua_State* L);

}  // namespace quillon::lua
