/*
 * Hands engine objects to Lua as userdata handles and turns handles back into objects for bound
 * members. PushObject reuses the state's cached handle or builds one, recording the ancestry of
 * the object's run-time type and attaching the metatable of the nearest registered class.
 * CheckSelf and CheckVariableOwner test that recorded ancestry against a member's key, so these
 * checks take no lock and walk no base list. Ancestries are shared by the whole process behind one
 * mutex; the cache and metatables are reached through the state's registry.
 */
#include "platform/lua/Handles.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/lua/HandleStore.h"
#include "platform/lua/StateBindings.h"
#include "platform/lua/Thunks.h"

namespace quillon::lua {

namespace {

// An Ancestry holds a raw pointer into its vector, so `chains` owns the vectors. Entries are not
// erased, and a rehash leaves map elements in place, so references handed out stay valid.
struct AncestryStore {
  std::mutex mutex;
  std::unordered_map<const TypeInfo*, std::unique_ptr<std::vector<const TypeInfo*>>> chains;
  std::unordered_map<const TypeInfo*, Ancestry> ancestries;
};

AncestryStore& Ancestries() {
  static AncestryStore* store = new AncestryStore();  // outlives every static that might push at exit
  return *store;
}

// Lua frees the userdata's own memory, so only the destructor runs here, to release the Ref.
int HandleGc(lua_State* L) {
  if (Handle* handle = HandleAt(L, 1)) handle->~Handle();
  return 0;
}

[[noreturn]] void RaiseNilIndex(lua_State* L, std::string_view name) {
  std::string message = "attempt to index " + std::string(name) + " on a nil value";
  RaiseError(L, message, true);
}

int OpaqueIndex(lua_State* L) {
  const char* key = lua_tostring(L, 2);
  std::string type = TypeNameAt(L, 1);
  return luaL_error(L, "no member '%s' in %s", key ? key : "?", type.c_str());
}

}  // namespace

int HandleToString(lua_State* L) {
  Handle* handle = HandleAt(L, 1);
  if (handle == nullptr || handle->object.Get() == nullptr) {
    lua_pushliteral(L, "null");
    return 1;
  }
  return detail::Guarded(L, [&] {
    if (!handle->object.Get()->IsAlive()) {
      lua_pushliteral(L, "null");
    } else {
      std::string text = handle->object->ToString();
      lua_pushlstring(L, text.data(), text.size());
    }
    return 1;
  });
}

// A destroyed engine object equals another destroyed one and nil, and objects that define value equality
// (delegates made from the same function) compare by it. Lua itself asks only about two distinct
// userdata; a script that calls the metamethod by hand gives exactly two values.
int HandleEquals(lua_State* L) {
  if (lua_gettop(L) != 2) detail::RaiseCount(L, "__eq", 2, lua_gettop(L));
  Handle* a = HandleAt(L, 1);
  Handle* b = HandleAt(L, 2);
  // A value that is not a handle counts as null only when it is nil: a destroyed object equals
  // nil, but not the number 5.
  auto isNull = [L](int index, const Handle* handle) {
    return handle != nullptr ? !handle->object : lua_isnil(L, index);
  };
  bool equal = isNull(1, a) && isNull(2, b);
  if (!equal && a != nullptr && b != nullptr && a->object && b->object) equal = a->object->Equals(*b->object);
  lua_pushboolean(L, equal ? 1 : 0);
  return 1;
}

void SetHandleMetamethods(lua_State* L) {
  lua_pushcfunction(L, &HandleGc);
  lua_setfield(L, -2, "__gc");
  lua_pushcfunction(L, &HandleToString);
  lua_setfield(L, -2, "__tostring");
  lua_pushcfunction(L, &HandleEquals);
  lua_setfield(L, -2, "__eq");
}

void SetOpaqueIndex(lua_State* L) {
  lua_pushcfunction(L, &OpaqueIndex);
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, &OpaqueIndex);
  lua_setfield(L, -2, "__newindex");
}

const Ancestry& AncestryOf(const TypeInfo& type) {
  AncestryStore& store = Ancestries();
  std::lock_guard lock(store.mutex);
  auto found = store.ancestries.find(&type);
  if (found != store.ancestries.end()) return found->second;
  auto chain = std::make_unique<std::vector<const TypeInfo*>>();
  // Inserting at the front puts the root first: for Leaf derived from Middle derived from Root,
  // the chain is Root, Middle, Leaf, and Leaf's depth is 3 - 1 = 2.
  for (const TypeInfo* t = &type; t != nullptr; t = t->Base()) chain->insert(chain->begin(), t);
  Ancestry ancestry{static_cast<int>(chain->size()) - 1, chain->data()};
  // Moving the unique_ptr leaves the vector where it is, so the data pointer taken above stays
  // good.
  store.chains.emplace(&type, std::move(chain));
  return store.ancestries.emplace(&type, ancestry).first->second;
}

SelfKey MakeSelfKey(const TypeInfo& type) { return SelfKey{&type, AncestryOf(type).depth}; }

void PushObject(lua_State* L, const Ref<Object>& object) {
  if (!object) {
    lua_pushnil(L);
    return;
  }
  StateBindings& bindings = BindingsOf(L);
  Object* raw = object.Get();
  lua_rawgeti(L, LUA_REGISTRYINDEX, bindings.objectCache);
  if (lua_rawgetp(L, -1, raw) == LUA_TUSERDATA) {
    // The stack holds the cache and the found handle; removing the cache leaves one result.
    lua_remove(L, -2);
    return;
  }
  lua_pop(L, 1);
  auto* handle = static_cast<Handle*>(lua_newuserdata(L, sizeof(Handle)));
  // Built before the metatable is attached, so __gc cannot run on raw memory.
  new (handle) Handle{kHandleMagic, object, &AncestryOf(raw->GetType())};
  ClassBinding* binding = bindings.NearestClass(raw->GetType());
  lua_rawgeti(L, LUA_REGISTRYINDEX, binding ? binding->metatable : bindings.opaqueMetatable);
  lua_setmetatable(L, -2);
  lua_pushvalue(L, -1);
  // The stack is now cache, handle, copy of the handle; the store consumes the copy.
  lua_rawsetp(L, -3, raw);
  lua_remove(L, -2);
}

Object* ObjectAt(lua_State* L, int index) {
  Handle* handle = HandleAt(L, index);
  return handle ? handle->object.Get() : nullptr;
}

Object& CheckSelf(lua_State* L, const SelfKey& key, const std::string& qualifiedName) {
  Handle* handle = HandleAt(L, 1);
  if (handle == nullptr || !handle->object) detail::RaiseInvalid(L, qualifiedName, false);
  const Ancestry& ancestry = *handle->ancestry;
  // The depth test also guards the array read: with a key of depth 2, an object of depth 1 has no
  // chain[2].
  if (ancestry.depth < key.depth || ancestry.chain[key.depth] != key.type) {
    detail::RaiseInvalid(L, qualifiedName, false);
  }
  return *handle->object.Get();
}

Object& CheckVariableOwner(lua_State* L, int index, const SelfKey& key, std::string_view name) {
  Handle* handle = HandleAt(L, index);
  if (handle == nullptr) {
    if (lua_type(L, index) == LUA_TNIL) RaiseNilIndex(L, name);
    RaiseTypeError(L, index, key.type->fullName);
  }
  // A destroyed object's handle is reported like nil here, where CheckSelf reports invalid
  // arguments.
  if (!handle->object) RaiseNilIndex(L, name);
  const Ancestry& ancestry = *handle->ancestry;
  if (ancestry.depth < key.depth || ancestry.chain[key.depth] != key.type) {
    RaiseTypeError(L, index, key.type->fullName);
  }
  return *handle->object.Get();
}

}  // namespace quillon::lua
