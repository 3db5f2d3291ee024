/*
 * Reads a state's bindings back into plain descriptions. DescribeBindings walks the bindings in
 * their stored order and, for each recorded member name, has Describe look at what the binding's
 * own table holds: a function, a light userdata that points to a variable's accessors, or a
 * constant. Describe leaves the Lua stack at the height it found.
 */
#include "platform/lua/Interface.h"

#include <lua.hpp>

#include "base/Text.h"
#include "base/TypeInfo.h"
#include "platform/lua/StateBindings.h"

namespace quillon::lua {

namespace {

TypeDescription::Kind KindOf(BindingKind kind) {
  switch (kind) {
    case BindingKind::Class:
      return TypeDescription::Kind::Class;
    case BindingKind::Enum:
      return TypeDescription::Kind::Enum;
    case BindingKind::StaticLibrary:
      return TypeDescription::Kind::StaticLibrary;
    case BindingKind::Box:
      return TypeDescription::Kind::Struct;
  }
  return TypeDescription::Kind::Class;
}

// The plain value on the top as text: numbers as the scripts print them, strings quoted.
std::string ValueText(lua_State* L) {
  // The raw type is tested because lua_isstring is also true for numbers, which would then come
  // out quoted.
  switch (lua_type(L, -1)) {
    case LUA_TSTRING:
      return "\"" + std::string(lua_tostring(L, -1)) + "\"";
    case LUA_TNUMBER:
      // Integers take their own path because a double cannot hold every 64-bit value exactly.
      if (lua_isinteger(L, -1)) return ToText(static_cast<int64_t>(lua_tointeger(L, -1)));
      return ToText(static_cast<double>(lua_tonumber(L, -1)));
    case LUA_TBOOLEAN:
      return lua_toboolean(L, -1) ? "true" : "false";
    default:
      return luaL_typename(L, -1);
  }
}

MemberDescription Describe(lua_State* L, const ClassBinding& binding, const std::string& name) {
  MemberDescription member;
  member.name = name;
  // Enum values come from the type information, without touching the stack. A name not found there
  // falls through to the table lookup below.
  if (binding.kind == BindingKind::Enum && binding.type != nullptr) {
    for (const EnumValue& value : binding.type->values) {
      if (value.name != name) continue;
      member.kind = MemberKind::EnumValue;
      member.readOnly = true;
      member.value = ToText(static_cast<int64_t>(value.value));
      return member;
    }
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, binding.own);
  lua_pushlstring(L, name.data(), name.size());
  // A raw read sees only the binding's own entry and runs no metamethod. The value lands on top,
  // where ValueText expects it.
  lua_rawget(L, -2);
  if (lua_isfunction(L, -1)) {
    member.kind = MemberKind::Function;
  } else if (lua_islightuserdata(L, -1)) {
    member.kind = MemberKind::Variable;
    // The light userdata is the address of the variable's slot; a null setter marks it read-only.
    member.readOnly = static_cast<const VariableSlot*>(lua_touserdata(L, -1))->set == nullptr;
  } else {
    member.kind = MemberKind::Constant;
    member.readOnly = true;
    member.value = ValueText(L);
  }
  // Drops the value and the own table.
  lua_pop(L, 2);
  return member;
}

}  // namespace

const char* KindName(TypeDescription::Kind kind) {
  switch (kind) {
    case TypeDescription::Kind::Class:
      return "class";
    case TypeDescription::Kind::Enum:
      return "enum";
    case TypeDescription::Kind::StaticLibrary:
      return "static library";
    case TypeDescription::Kind::Struct:
      return "struct";
  }
  return "class";
}

std::vector<TypeDescription> DescribeBindings(lua_State* L) {
  StateBindings& bindings = BindingsOf(L);
  std::vector<TypeDescription> types;
  types.reserve(bindings.All().size());
  for (const ClassBinding& binding : bindings.All()) {
    TypeDescription& type = types.emplace_back();
    type.kind = KindOf(binding.kind);
    type.path = binding.luaPath;
    // Without a bound base, basePath stays empty.
    if (const ClassBinding* base = bindings.BaseOf(binding)) type.basePath = base->luaPath;
    type.members.reserve(binding.memberOrder.size());
    for (const std::string& name : binding.memberOrder) type.members.push_back(Describe(L, binding, name));
  }
  return types;
}

}  // namespace quillon::lua
