/*
 * Gives scripts in-place access to host arrays and lists through metamethods that sit in front of
 * the class's own. RegisterSequences binds the two classes first, then AddElementAccess wraps
 * their `__index` and `__newindex`, so that number keys reach an element and other keys fall
 * through to the members. The handlers check the object and the position before they touch the
 * host container, and leave value conversion to the element type's virtual methods. A failed check
 * raises a Lua error and does not return.
 */
#include "platform/lua/Sequences.h"

#include <lua.hpp>

#include <string>

#include "base/Error.h"
#include "platform/lua/Binder.h"
#include "platform/lua/State.h"
#include "platform/lua/StateBindings.h"

namespace quillon::lua {

namespace {

template <class S>
S& SequenceAt(lua_State* L, int index) {
  // The userdata may hold an object of another class, so the cast is checked at run time: an array
  // passed to a list method ends in the type error below.
  if (auto* sequence = dynamic_cast<S*>(ObjectAt(L, index))) return *sequence;
  RaiseTypeError(L, index, S::StaticType().fullName);
}

/// The element index at `index`: an integer (or an integral float) in [0, limit).
int64_t CheckPosition(lua_State* L, int index, int64_t limit) {
  // The flag tells whether the conversion was exact: 2.0 gives 2, while 2.5 is refused rather than
  // rounded.
  int isInteger = 0;
  lua_Integer position = lua_tointegerx(L, index, &isInteger);
  if (isInteger == 0) RaiseTypeError(L, index, "integer index");
  // With a limit of 3, positions 0 to 2 pass and -1 and 3 are refused; a limit of 0 refuses every
  // position.
  if (position < 0 || position >= limit) {
    std::string message =
        "index " + std::to_string(position) + " out of range: the length is " + std::to_string(limit);
    RaiseError(L, message, true);
  }
  return static_cast<int64_t>(position);
}

// seq[i] reads an element; any other key goes to the class's members (upvalue 1, the class's __index).
int SequenceIndex(lua_State* L) {
  // The key's own type decides, so the string "1" is looked up as a member name, not as a
  // position.
  if (lua_type(L, 2) != LUA_TNUMBER) {
    lua_pushvalue(L, lua_upvalueindex(1));
    // Moves the handler below its arguments, giving handler, sequence, key: the order lua_call
    // needs.
    lua_insert(L, 1);
    lua_call(L, 2, 1);
    return 1;
  }
  detail::EnterFromLua(L);
  Sequence& sequence = SequenceAt<Sequence>(L, 1);
  int64_t position = CheckPosition(L, 2, sequence.Count());
  return detail::Guarded(L, [&] {
    sequence.PushElement(L, position);
    return 1;
  });
}

// The write side of SequenceIndex, with the sequence, key and value in slots 1 to 3. Upvalue 1
// here is the class's earlier `__newindex`.
int SequenceNewIndex(lua_State* L) {
  if (lua_type(L, 2) != LUA_TNUMBER) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 3, 0);
    return 0;
  }
  detail::EnterFromLua(L);
  Sequence& sequence = SequenceAt<Sequence>(L, 1);
  int64_t position = CheckPosition(L, 2, sequence.Count());
  return detail::Guarded(L, [&] {
    sequence.StoreElement(L, position, 3);
    return 0;
  });
}

// Positions count from 0, so the last element is at `#seq - 1`.
int SequenceLength(lua_State* L) {
  lua_pushinteger(L, static_cast<lua_Integer>(SequenceAt<Sequence>(L, 1).Count()));
  return 1;
}

int ListAdd(lua_State* L) {
  detail::EnterFromLua(L);
  ListBase& list = SequenceAt<ListBase>(L, 1);
  // Slot 1 is the list itself, so one argument means a top of 2, and the count reported leaves the
  // list out.
  if (lua_gettop(L) != 2) detail::RaiseCount(L, "System.Collections.Generic.List.Add", 1, lua_gettop(L) - 1);
  return detail::Guarded(L, [&] {
    list.InsertElement(L, list.Count(), 2);
    return 0;
  });
}

int ListInsert(lua_State* L) {
  detail::EnterFromLua(L);
  ListBase& list = SequenceAt<ListBase>(L, 1);
  if (lua_gettop(L) != 3) {
    detail::RaiseCount(L, "System.Collections.Generic.List.Insert", 2, lua_gettop(L) - 1);
  }
  // The limit is one past the length because inserting at Count appends: a list of 3 takes
  // positions 0 to 3.
  int64_t position = CheckPosition(L, 2, list.Count() + 1);
  return detail::Guarded(L, [&] {
    list.InsertElement(L, position, 3);
    return 0;
  });
}

int ListRemoveAt(lua_State* L) {
  detail::EnterFromLua(L);
  ListBase& list = SequenceAt<ListBase>(L, 1);
  // HostList erases without a bounds check of its own, so the position has to be checked here
  // first.
  list.RemoveAt(CheckPosition(L, 2, list.Count()));
  return 0;
}

int ListClear(lua_State* L) {
  detail::EnterFromLua(L);
  SequenceAt<ListBase>(L, 1).Clear();
  return 0;
}

/// Element access and `#` on the instances' metatable, in front of the class's own member lookup.
void AddElementAccess(lua_State* L, const TypeInfo& type) {
  // Looked up before anything is pushed, so the throw below leaves the Lua stack as it was.
  ClassBinding* binding = BindingsOf(L).Find(type);
  if (binding == nullptr) throw InvalidOperationError(type.fullName + " is not registered");
  lua_rawgeti(L, LUA_REGISTRYINDEX, binding->metatable);
  lua_getfield(L, -1, "__index");
  // The closure pops the earlier handler and keeps it as upvalue 1. SequenceIndex calls that value
  // rather than indexing it, so it must be callable.
  lua_pushcclosure(L, &SequenceIndex, 1);
  lua_setfield(L, -2, "__index");
  lua_getfield(L, -1, "__newindex");
  lua_pushcclosure(L, &SequenceNewIndex, 1);
  lua_setfield(L, -2, "__newindex");
  lua_pushcfunction(L, &SequenceLength);
  lua_setfield(L, -2, "__len");
  lua_pop(L, 1);
}

}  // namespace

// Element access and `#` cast to Sequence, so this is the name their type errors give as expected.
const TypeInfo& Sequence::StaticType() {
  static const TypeInfo type = ClassBuilder<Sequence, Object>("System.Sequence").Build();
  return type;
}

const TypeInfo& ArrayBase::StaticType() {
  static const TypeInfo type = ClassBuilder<ArrayBase, Sequence>("System.Array").Build();
  return type;
}

const TypeInfo& ListBase::StaticType() {
  static const TypeInfo type = ClassBuilder<ListBase, Sequence>("System.Collections.Generic.List").Build();
  return type;
}

void RegisterSequences(State& state) {
  Binder binder(state);
  binder.OpenModule("System");
  binder.Class<ArrayBase>("Array").Getter("Length", &ArrayBase::Count).End();
  binder.OpenModule("Collections.Generic");
  binder.Class<ListBase>("List")
      .Getter("Count", &ListBase::Count)
      .Raw("Add", &ListAdd)
      .Raw("Insert", &ListInsert)
      .Raw("RemoveAt", &ListRemoveAt)
      .Raw("Clear", &ListClear)
      .End();
  binder.CloseModule();
  binder.CloseModule();
  // The modules were opened inside the root scope that the first OpenModule made.
  binder.CloseModule();
  // Must follow the class registrations above: the lookup needs the binding, and the wrapper
  // captures the handlers already in the metatable.
  AddElementAccess(state.Raw(), ArrayBase::StaticType());
  AddElementAccess(state.Raw(), ListBase::StaticType());
}

}  // namespace quillon::lua
