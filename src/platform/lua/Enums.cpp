/*
 * Represents host enum values in Lua as small tagged userdata holding a type and a number. Pushing
 * goes through the binding's hook; the default hook keeps one userdata per number in the binding's
 * cache table. Reading accepts such a box, a number or a declared name. Types are compared by the
 * address of their TypeInfo, so each enum needs a single TypeInfo that outlives its boxes.
 */
#include "platform/lua/Enums.h"

#include <lua.hpp>

#include <limits>
#include <string>

#include "platform/lua/StateBindings.h"

namespace quillon::lua {

namespace {

// Tells an enum box from other userdata that happens to have the same size.
inline constexpr uint64_t kEnumMagic = 0x51'4c'45'6e'75'6d'56'6cULL;

struct EnumBox {
  uint64_t magic;
  const TypeInfo* type;
  int64_t value;
};

EnumBox* EnumAt(lua_State* L, int index) {
  // The size test must come before the magic is read, since a smaller block would be read past its
  // end. Light userdata has a different Lua type and is turned away here.
  if (lua_type(L, index) != LUA_TUSERDATA || lua_rawlen(L, index) != sizeof(EnumBox)) return nullptr;
  auto* box = static_cast<EnumBox*>(lua_touserdata(L, index));
  return box->magic == kEnumMagic ? box : nullptr;
}

int EnumToString(lua_State* L) {
  EnumBox* box = EnumAt(L, 1);
  if (box == nullptr) return luaL_error(L, "not an enum value");
  if (const std::string* name = box->type->EnumName(box->value)) {
    lua_pushlstring(L, name->data(), name->size());
  } else {
    // A number without a declared name prints as the number itself.
    lua_pushfstring(L, "%I", static_cast<lua_Integer>(box->value));
  }
  return 1;
}

int EnumToInt(lua_State* L) {
  EnumBox* box = EnumAt(L, 1);
  if (box == nullptr) return luaL_error(L, "not an enum value");
  lua_pushinteger(L, static_cast<lua_Integer>(box->value));
  return 1;
}

int EnumIndex(lua_State* L) {
  const char* key = lua_tostring(L, 2);
  // ToInt is the one member an enum value has; other keys, including those that are not strings,
  // end in the error below.
  if (key != nullptr && std::string_view(key) == "ToInt") {
    lua_pushcfunction(L, &EnumToInt);
    return 1;
  }
  EnumBox* box = EnumAt(L, 1);
  return luaL_error(L, "no member '%s' in %s", key ? key : "?", box ? box->type->fullName.c_str() : "enum");
}

// Completes an enum value metatable on the top the first time it is used.
void PrepareMetatable(lua_State* L) {
  // An existing __tostring means the metatable is done, and __index is then left alone as well.
  // The lookup pushes a value even when it finds nil, so both paths pop it to bring the metatable
  // back to the top.
  if (lua_getfield(L, -1, "__tostring") != LUA_TNIL) {
    lua_pop(L, 1);
    return;
  }
  lua_pop(L, 1);
  lua_pushcfunction(L, &EnumToString);
  lua_setfield(L, -2, "__tostring");
  lua_pushcfunction(L, &EnumIndex);
  lua_setfield(L, -2, "__index");
}

}  // namespace

int EnumValueToInt(lua_State* L) {
  if (EnumBox* box = EnumAt(L, 1)) {
    // Keeps the low 32 bits as a signed number: 4294967295 comes out as -1. Plain numbers get the
    // same treatment below.
    lua_pushinteger(L, static_cast<lua_Integer>(static_cast<int32_t>(box->value)));
    return 1;
  }
  lua_pushinteger(L, static_cast<lua_Integer>(static_cast<int32_t>(luaL_checkinteger(L, 1))));
  return 1;
}

// Leaves exactly one value on the stack: a cached box, a new one, or a plain integer when the type
// has no enum binding here.
void DefaultEnumPush(lua_State* L, const TypeInfo& type, int64_t value) {
  ClassBinding* binding = BindingsOf(L).Find(type);
  if (binding == nullptr || binding->kind != BindingKind::Enum) {
    lua_pushinteger(L, static_cast<lua_Integer>(value));
    return;
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, binding->enumValues);
  // Reusing the box matters because Lua compares userdata by identity and no __eq is installed
  // here: two pushes of the same value are equal only as the same box.
  if (lua_rawgeti(L, -1, static_cast<lua_Integer>(value)) == LUA_TUSERDATA) {
    lua_remove(L, -2);
    return;
  }
  lua_pop(L, 1);
  auto* box = static_cast<EnumBox*>(lua_newuserdata(L, sizeof(EnumBox)));
  *box = EnumBox{kEnumMagic, &type, value};
  lua_rawgeti(L, LUA_REGISTRYINDEX, binding->metatable);
  PrepareMetatable(L);
  lua_setmetatable(L, -2);
  // The stack is now cache, box, box. The store takes the copy and finds the cache at -3; removing
  // the cache then leaves just the box.
  lua_pushvalue(L, -1);
  lua_rawseti(L, -3, static_cast<lua_Integer>(value));
  lua_remove(L, -2);
}

bool DefaultEnumCheck(lua_State* L, int index, const TypeInfo& type) {
  EnumBox* box = EnumAt(L, index);
  return box != nullptr && box->type == &type;
}

void PushEnum(lua_State* L, const TypeInfo& type, int64_t value) {
  ClassBinding* binding = BindingsOf(L).Find(type);
  // Without a push hook the value degrades to its number, which ReadEnum still accepts.
  if (binding == nullptr || binding->kind != BindingKind::Enum || binding->hooks.push == nullptr) {
    lua_pushinteger(L, static_cast<lua_Integer>(value));
    return;
  }
  binding->hooks.push(L, type, value);
}

bool IsEnum(lua_State* L, int index, const TypeInfo& type) {
  ClassBinding* binding = BindingsOf(L).Find(type);
  // A registered check hook replaces the default test entirely; an unregistered type still gets
  // the default one.
  if (binding != nullptr && binding->kind == BindingKind::Enum && binding->hooks.check != nullptr) {
    return binding->hooks.check(L, index, type);
  }
  return DefaultEnumCheck(L, index, type);
}

int64_t ReadEnum(lua_State* L, int index, const TypeInfo& type) {
  if (EnumBox* box = EnumAt(L, index)) {
    // A box of another enum is an error even if its number would be valid here; scripts must
    // convert it explicitly.
    if (box->type != &type) RaiseTypeError(L, index, type.fullName);
    return box->value;
  }
  switch (lua_type(L, index)) {
    case LUA_TNUMBER:
      return CheckIntegerIn(L, index, std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max());
    case LUA_TSTRING: {
      // The copy is also needed for the error text when the name is not declared.
      std::string name = lua_tostring(L, index);
      if (std::optional<int64_t> value = type.EnumValueOf(name)) return *value;
      RaiseArgumentError(L, index, "no value '" + name + "' in " + type.fullName);
    }
    default:
      RaiseTypeError(L, index, type.fullName);
  }
}

}  // namespace quillon::lua
