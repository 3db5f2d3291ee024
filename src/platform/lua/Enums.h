#pragma once
/// Enum values in Lua: distinct from numbers, one Lua value per (type, number), undeclared numbers
/// included.

#include <cstdint>

#include "base/TypeInfo.h"
#include "platform/lua/Stack.h"

namespace quillon::lua {

/// Per-enum hooks: the type test used among overloads, and the push of a host value.
struct EnumHooks {
  bool (*check)(lua_State* L, int index, const TypeInfo& type) = nullptr;
  void (*push)(lua_State* L, const TypeInfo& type, int64_t value) = nullptr;
};

/// Pushes the enum value of that number; a type not registered in this state pushes a plain number.
void PushEnum(lua_State* L, const TypeInfo& type, int64_t value);
/// Whether the value is an enum value of exactly that type. Does not convert.
bool IsEnum(lua_State* L, int index, const TypeInfo& type);
/// An enum value of the type, a number (truncated to 32 bits) or the name of a declared value; anything
/// else is an argument error.
int64_t ReadEnum(lua_State* L, int index, const TypeInfo& type);

/// A Lua function: the number of the enum value (or number) given as its first argument.
int EnumValueToInt(lua_State* L);
/// The layer's own hooks, which an enum registration installs unless told otherwise.
bool DefaultEnumCheck(lua_State* L, int index, const TypeInfo& type);
void DefaultEnumPush(lua_State* L, const TypeInfo& type, int64_t value);

}  // namespace quillon::lua
