#pragma once
/// Host objects in Lua: one userdata per object and state, which keeps a plain object alive and sees an
/// engine object's destruction.

#include <string>
#include <string_view>
#include <type_traits>

#include "base/Ref.h"
#include "base/TypeInfo.h"
#include "platform/lua/Stack.h"

namespace quillon::lua {

/// The chain of a type's bases, the root first, so that "does this object derive from T" is one
/// comparison: chain[T's depth] == T.
struct Ancestry {
  int depth = 0;
  const TypeInfo* const* chain = nullptr;
};

/// The ancestry of a type, computed once per type and kept for the process. Any thread.
const Ancestry& AncestryOf(const TypeInfo& type);

/// What a bound member checks its object against: the registered class and its depth.
struct SelfKey {
  const TypeInfo* type = nullptr;
  int depth = 0;
};
SelfKey MakeSelfKey(const TypeInfo& type);

/// Pushes an object as its run-time class, or the nearest registered base, or an opaque reference; the
/// same userdata each time while Lua holds it. Null or destroyed objects push nil.
void PushObject(lua_State* L, const Ref<Object>& object);

/// The object behind a handle at `index` (even destroyed), or null for any other value.
Object* ObjectAt(lua_State* L, int index);

/// The object of an instance member at position 1: a live object of the key's class. Anything else
/// raises "invalid arguments to method: <qualifiedName>" with a traceback.
Object& CheckSelf(lua_State* L, const SelfKey& key, const std::string& qualifiedName);

/// Like CheckSelf for a variable: nil or a destroyed object raises "attempt to index <name> on a nil
/// value"; an object of another class is an argument error. Null is never returned.
Object& CheckVariableOwner(lua_State* L, int index, const SelfKey& key, std::string_view name);

template <class T>
bool TestObject(lua_State* L, int index) {
  if (TypeAt(L, index) == ValueType::Nil) return true;
  Object* object = ObjectAt(L, index);
  return object != nullptr && dynamic_cast<T*>(object) != nullptr;
}

/// The object at `index` as T: nil gives null; a value that is not a T is an argument error.
template <class T>
Ref<T> ReadObject(lua_State* L, int index) {
  if (TypeAt(L, index) == ValueType::Nil) return nullptr;
  if (Object* object = ObjectAt(L, index)) {
    if (T* typed = dynamic_cast<T*>(object)) return Ref<T>(typed);
  }
  RaiseTypeError(L, index, T::StaticType().fullName);
}

}  // namespace quillon::lua
