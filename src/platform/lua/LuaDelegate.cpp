/*
 * Gives Lua-made delegates their equality, keeps the process-wide dictionary of hooks per delegate
 * type, and checks the arguments of the Lua delegate constructors. The dictionary is keyed by the
 * address of the event type and has no lock, so its use must stay on one thread.
 */
#include "platform/lua/LuaDelegate.h"

#include <lua.hpp>

#include <unordered_map>

#include "platform/lua/Thunks.h"

namespace quillon::lua {

const TypeInfo& LuaDelegate::StaticType() {
  static const TypeInfo type = ClassBuilder<LuaDelegate, Object>("Lua.Delegate").Build();
  return type;
}

bool LuaDelegate::Equals(const Object& other) const {
  if (this == &other) return true;
  auto* lua = dynamic_cast<const LuaDelegate*>(&other);
  if (lua == nullptr || &lua->GetType() != &GetType() || lua->withSelf_ != withSelf_) return false;
  auto same = [](const LuaRef* a, const LuaRef* b) {
    if (a == nullptr || b == nullptr) return a == b;
    // An address identifies a value only within one state, so the state's Life must match too.
    return a->Identity() == b->Identity() && a->Life() == b->Life();
  };
  return same(function_.Get(), lua->function_.Get()) && same(self_.Get(), lua->self_.Get());
}

std::string LuaDelegate::ToString() const { return GetType().fullName; }

namespace {
std::unordered_map<const TypeInfo*, DelegateHooks>& Dictionary() {
  static std::unordered_map<const TypeInfo*, DelegateHooks> dictionary;
  return dictionary;
}
}  // namespace

void DelegateDictionary::Clear() { Dictionary().clear(); }
void DelegateDictionary::Set(const TypeInfo& eventType, DelegateHooks hooks) {
  Dictionary()[&eventType] = hooks;
}
const DelegateHooks* DelegateDictionary::Find(const TypeInfo& eventType) {
  auto& dictionary = Dictionary();
  if (dictionary.empty()) return nullptr;
  auto found = dictionary.find(&eventType);
  return found == dictionary.end() ? nullptr : &found->second;
}
size_t DelegateDictionary::Count() { return Dictionary().size(); }

Ref<LuaFunction> detail::ConstructorFunction(lua_State* L) {
  int type = lua_type(L, 1);
  // A missing function counts as nil; the null result makes the creator return the shared
  // do-nothing delegate.
  if (type == LUA_TNIL || type == LUA_TNONE) return nullptr;
  if (type != LUA_TFUNCTION) RaiseTypeError(L, 1, "function");
  return LuaFunction::At(L, 1);
}

Ref<LuaTable> detail::ConstructorSelf(lua_State* L) {
  int type = lua_type(L, 2);
  // DelegateConstructor calls this only with more than one argument, so position 2 is always
  // present.
  if (type == LUA_TNIL) return nullptr;
  if (type != LUA_TTABLE) RaiseTypeError(L, 2, "table");
  return LuaTable::At(L, 2);
}

}  // namespace quillon::lua
