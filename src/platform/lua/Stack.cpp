/*
 * Wraps the Lua C API in plain stack operations and adds strict reads that turn stack values into
 * C++ ones. The simple wrappers keep Lua's own stack effects and index rules. The Check functions
 * return a converted value or raise an error through RaiseTypeError or RaiseArgumentError, which
 * end in a Lua error and never return, so they must run under a protected call. Reads that need a
 * number's text convert a copy, because Lua's string conversion changes the stack slot itself.
 */
#include "platform/lua/Stack.h"

#include <lua.hpp>

#include <cmath>
#include <limits>

#include "platform/lua/Handles.h"
#include "platform/lua/StateBindings.h"

namespace quillon::lua {

// The cast relies on ValueType using Lua's type codes. An index above the top gives LUA_TNONE,
// which is -1.
ValueType TypeAt(lua_State* L, int index) { return static_cast<ValueType>(lua_type(L, index)); }

// Tries the most specific name first: the host object's class, then a `__name` string in the
// metatable, then Lua's basic type name.
std::string TypeNameAt(lua_State* L, int index) {
  if (Object* object = ObjectAt(L, index)) return object->GetType().fullName;
  if (luaL_getmetafield(L, index, "__name") == LUA_TSTRING) {
    // Copied before the pop, since the characters belong to the Lua string on the stack.
    std::string name = lua_tostring(L, -1);
    lua_pop(L, 1);
    return name;
  }
  return luaL_typename(L, index);
}

int Top(lua_State* L) { return lua_gettop(L); }
void SetTop(lua_State* L, int top) { lua_settop(L, top); }
void Pop(lua_State* L, int count) { lua_pop(L, count); }
// Raises a Lua error when the stack cannot grow. Code that pushes in a loop or nests needs it, as
// Lua promises a C function only 20 free slots.
void EnsureStack(lua_State* L, int extra) { luaL_checkstack(L, extra, "too many values"); }
bool IsInteger(lua_State* L, int index) { return lua_isinteger(L, index) != 0; }
int AbsoluteIndex(lua_State* L, int index) { return lua_absindex(L, index); }

void PushNil(lua_State* L) { lua_pushnil(L); }
void PushBool(lua_State* L, bool value) { lua_pushboolean(L, value ? 1 : 0); }
void PushInteger(lua_State* L, int64_t value) { lua_pushinteger(L, static_cast<lua_Integer>(value)); }
void PushNumber(lua_State* L, double value) { lua_pushnumber(L, value); }
// The length is passed along, so zero bytes inside the text are kept.
void PushString(lua_State* L, std::string_view value) { lua_pushlstring(L, value.data(), value.size()); }
void PushValue(lua_State* L, int index) { lua_pushvalue(L, index); }
void PushFunction(lua_State* L, CFunction function) { lua_pushcfunction(L, function); }
void PushGlobalTable(lua_State* L) { lua_pushglobaltable(L); }
void NewTable(lua_State* L, int arrayCount, int fieldCount) { lua_createtable(L, arrayCount, fieldCount); }

// Replaces the key on top with its value, without metamethods. A relative `table` index is counted
// with the key in place, so a table just below the key is -2.
ValueType RawGet(lua_State* L, int table) { return static_cast<ValueType>(lua_rawget(L, table)); }
ValueType RawGetIndex(lua_State* L, int table, int64_t index) {
  return static_cast<ValueType>(lua_rawgeti(L, table, index));
}
// Pops the value and the key below it; with both pushed, a table just under them is at -3.
void RawSet(lua_State* L, int table) { lua_rawset(L, table); }
void RawSetIndex(lua_State* L, int table, int64_t index) { lua_rawseti(L, table, index); }
// Unlike the raw reads, this may run an `__index` metamethod, and so script code.
ValueType GetField(lua_State* L, int table, const char* name) {
  return static_cast<ValueType>(lua_getfield(L, table, name));
}
void SetField(lua_State* L, int table, const char* name) { lua_setfield(L, table, name); }
int64_t RawLength(lua_State* L, int index) { return static_cast<int64_t>(lua_rawlen(L, index)); }
// Pops the previous key and pushes the next key and value; at the end it pushes nothing. Start
// with nil on top, and pop only the value between steps so that the key remains for the next one.
bool Next(lua_State* L, int table) { return lua_next(L, table) != 0; }
bool RawEqual(lua_State* L, int a, int b) { return lua_rawequal(L, a, b) != 0; }

// Takes real booleans only; Lua's truthiness, by which 0 and "" count as true, is not applied.
bool CheckBool(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TBOOLEAN) RaiseTypeError(L, index, "boolean");
  return lua_toboolean(L, index) != 0;
}

double CheckNumber(lua_State* L, int index) {
  int isNumber = 0;
  double value = lua_tonumberx(L, index, &isNumber);
  // lua_tonumberx also converts numeric strings, so the type test is what refuses "10".
  if (isNumber == 0 || lua_type(L, index) != LUA_TNUMBER) RaiseTypeError(L, index, "number");
  return value;
}

namespace {

[[noreturn]] void RaiseOutOfRange(lua_State* L, int index, std::string_view range) {
  // The copy is converted, not the argument, and popped again before the error is raised, so a
  // negative `index` still names the same value.
  lua_pushvalue(L, index);
  std::string given = lua_tostring(L, -1);
  lua_pop(L, 1);
  RaiseArgumentError(L, index, "integer in " + std::string(range) + " expected, got " + given);
}

// The maximum is unsigned so that the full 64-bit range can be printed, while the minimum may be
// negative.
std::string RangeText(int64_t min, uint64_t max) {
  return "[" + std::to_string(min) + ", " + std::to_string(max) + "]";
}

// The float at `index` truncated toward zero, when it lies in [min, upperExclusive); both bounds are
// powers of two or zero, so exact as doubles. NaN fails every comparison.
bool TruncatedIn(lua_State* L, int index, double min, double upperExclusive, double& truncated) {
  truncated = std::trunc(lua_tonumber(L, index));
  return truncated >= min && truncated < upperExclusive;
}

}  // namespace

int64_t CheckInteger(lua_State* L, int index) {
  return CheckIntegerIn(L, index, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

// Lua integers are compared exactly; floats are truncated first and then checked. For the range
// -128 to 127, 127.9 gives 127 and -128.5 gives -128, while 128.0 is refused.
int64_t CheckIntegerIn(lua_State* L, int index, int64_t min, int64_t max) {
  if (lua_type(L, index) != LUA_TNUMBER) RaiseTypeError(L, index, "number");
  if (lua_isinteger(L, index)) {
    const int64_t value = static_cast<int64_t>(lua_tointeger(L, index));
    if (value < min || value > max) RaiseOutOfRange(L, index, RangeText(min, static_cast<uint64_t>(max)));
    return value;
  }
  // Every integer type's maximum is 2^k - 1, so max / 2 + 1 is 2^(k-1) and the bound below is exact.
  const double upperExclusive = static_cast<double>(max / 2 + 1) * 2.0;
  // For a maximum of 127 the bound is (63 + 1) * 2 = 128. Comparing with the maximum itself would
  // fail for int64_t: 2^63 - 1 rounds up to 2^63 as a double and would let 2^63 through to a cast
  // that is undefined.
  double truncated = 0;
  if (!TruncatedIn(L, index, static_cast<double>(min), upperExclusive, truncated))
    RaiseOutOfRange(L, index, RangeText(min, static_cast<uint64_t>(max)));
  return static_cast<int64_t>(truncated);
}

uint64_t CheckUnsigned64(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TNUMBER) RaiseTypeError(L, index, "number");
  // Lua integers are signed, so the upper half of the range arrives as negative values and is
  // taken by its bits: -1 reads as 2^64 - 1. The float -1.0 is refused below.
  if (lua_isinteger(L, index)) return static_cast<uint64_t>(lua_tointeger(L, index));
  double truncated = 0;
  if (!TruncatedIn(L, index, 0.0, 18446744073709551616.0, truncated))
    RaiseOutOfRange(L, index, RangeText(0, std::numeric_limits<uint64_t>::max()));
  return static_cast<uint64_t>(truncated);
}

// Strings are copied with their length, zero bytes included. Numbers are accepted in Lua's text
// form: the integer 3 gives "3", the float 3.0 gives "3.0".
std::string CheckString(lua_State* L, int index) {
  int type = lua_type(L, index);
  if (type == LUA_TSTRING) {
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return std::string(text, length);
  }
  if (type != LUA_TNUMBER) RaiseTypeError(L, index, "string");
  // Converting a copy keeps the number itself a number, which a table walk over it relies on.
  lua_pushvalue(L, index);
  size_t length = 0;
  const char* text = lua_tolstring(L, -1, &length);
  std::string copy(text, length);
  lua_pop(L, 1);
  return copy;
}

// Converts nothing: a number gives an empty view, just as an empty string does. The view points
// into Lua's memory, so it holds only while the string stays reachable, for instance on the stack.
std::string_view StringAt(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TSTRING) return {};
  size_t length = 0;
  const char* text = lua_tolstring(L, index, &length);
  return std::string_view(text, length);
}

// Never raises for a wrong kind: nil, a missing value and even the string "5" give 0.
double NumberOrZero(lua_State* L, int index) {
  return lua_type(L, index) == LUA_TNUMBER ? lua_tonumber(L, index) : 0.0;
}

void CheckFunction(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TFUNCTION) RaiseTypeError(L, index, "function");
}

void RaiseArgumentError(lua_State* L, int index, std::string_view message) {
  // A string_view need not end in a zero byte, which luaL_argerror requires, hence the copy.
  std::string text(message);
  luaL_argerror(L, index, text.c_str());
  __builtin_unreachable();
}

void RaiseError(lua_State* L, std::string_view message, bool withTraceback) {
  if (withTraceback) {
    std::string text(message);
    // Level 1 starts the trace at the caller of the running function. The message with its trace
    // is left on top, where lua_error takes its error value.
    luaL_traceback(L, L, text.c_str(), 1);
  } else {
    lua_pushlstring(L, message.data(), message.size());
  }
  lua_error(L);
  __builtin_unreachable();
}

void RaiseTypeError(lua_State* L, int index, std::string_view expected) {
  std::string message = std::string(expected) + " expected, got " + TypeNameAt(L, index);
  RaiseArgumentError(L, index, message);
}

}  // namespace quillon::lua
