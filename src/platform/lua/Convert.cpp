/*
 * Translates values between the Lua stack and the host's Variant, object and type forms. Reading
 * switches on the Lua type and pushing on the Variant kind. Objects pass through the root object
 * traits, which tell held Lua values from host objects. Type values go through the state's
 * bindings, so a class table and its TypeInfo map to each other.
 */
#include "platform/lua/Convert.h"

#include <lua.hpp>

#include "platform/lua/LuaRef.h"
#include "platform/lua/StateBindings.h"

namespace quillon::lua {

Variant ReadVariant(lua_State* L, int index) {
  switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
      return Variant();
    case LUA_TBOOLEAN:
      return Variant(lua_toboolean(L, index) != 0);
    case LUA_TNUMBER:
      // The Lua subtype decides the kind: 3 becomes an Integer, while 3.0 stays a Number.
      if (lua_isinteger(L, index)) return Variant(static_cast<int64_t>(lua_tointeger(L, index)));
      return Variant(static_cast<double>(lua_tonumber(L, index)));
    case LUA_TSTRING: {
      size_t length = 0;
      const char* text = lua_tolstring(L, index, &length);
      // The explicit length keeps strings with embedded zero bytes whole.
      return Variant(std::string(text, length));
    }
    case LUA_TFUNCTION:
      return Variant(Ref<Object>(LuaFunction::At(L, index)));
    case LUA_TTABLE:
      return Variant(Ref<Object>(LuaTable::At(L, index)));
    default:
      if (Object* object = ObjectAt(L, index)) return Variant(Ref<Object>(object));
      RaiseTypeError(L, index, "a value with a host form");
  }
}

void PushVariant(lua_State* L, const Variant& value) {
  switch (value.GetKind()) {
    case Variant::Kind::Null:
      lua_pushnil(L);
      return;
    case Variant::Kind::Bool:
      lua_pushboolean(L, value.AsBool() ? 1 : 0);
      return;
    case Variant::Kind::Integer:
      lua_pushinteger(L, static_cast<lua_Integer>(value.AsInteger()));
      return;
    case Variant::Kind::Number:
      lua_pushnumber(L, value.AsNumber());
      return;
    case Variant::Kind::String:
      lua_pushlstring(L, value.AsString().data(), value.AsString().size());
      return;
    case Variant::Kind::Object:
      // Goes through the traits rather than PushObject, so that a Lua function or table read
      // earlier returns as itself.
      Traits<Ref<Object>>::Push(L, value.AsObject());
      return;
  }
}

Ref<Object> Traits<Ref<Object>>::Read(lua_State* L, int i) { return ReadVariant(L, i).AsObject(); }

void Traits<Ref<Object>>::Push(lua_State* L, const Ref<Object>& value) {
  // A null reference fails the cast too and is left to PushObject.
  if (auto* held = dynamic_cast<LuaRef*>(value.Get())) {
    held->PushOnto(L);
  } else {
    PushObject(L, value);
  }
}

const TypeInfo* ReadTypeValue(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TNIL) return nullptr;
  ClassBinding* binding = BindingsOf(L).BindingOfTable(L, index);
  // A binding that carries no host type is refused just like a table with no binding.
  if (binding == nullptr || binding->type == nullptr) RaiseTypeError(L, index, "a registered type");
  return binding->type;
}

// Accepts what ReadTypeValue accepts, but answers false where that raises, so overloads can be
// tried in turn.
bool IsTypeValue(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TNIL) return true;
  ClassBinding* binding = BindingsOf(L).BindingOfTable(L, index);
  return binding != nullptr && binding->type != nullptr;
}

void PushTypeValue(lua_State* L, const TypeInfo* type) {
  ClassBinding* binding = type ? BindingsOf(L).Find(*type) : nullptr;
  if (binding == nullptr) {
    lua_pushnil(L);
    return;
  }
  // classTable is a registry reference, so the push runs no metamethods.
  lua_rawgeti(L, LUA_REGISTRYINDEX, binding->classTable);
}

}  // namespace quillon::lua
