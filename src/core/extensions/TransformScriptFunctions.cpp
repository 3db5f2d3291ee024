/*
 * Reads arguments from the script stack, queries the transform and pushes plain results. Six
 * getters are instances of one template that pushes the three parts of a vector. The hierarchy
 * dump fills a single flat table by recursion. Bodies run inside Guarded, and argument 1 is
 * checked before use.
 */
#include "core/extensions/TransformScriptFunctions.h"

#include "platform/engine/object/GameObject.h"
#include "platform/lua/Convert.h"
#include "platform/lua/Handles.h"
#include "platform/lua/Thunks.h"

namespace quillon::TransformExtension {

namespace {
using engine::Transform;
using engine::Vector3;

Ref<Transform> CheckTransform(lua_State* L) {
  Ref<Transform> transform = lua::ReadObject<Transform>(L, 1);
  if (!transform) lua::RaiseTypeError(L, 1, "Engine.Transform");
  return transform;
}

// The transform getter is a template argument, so each instance is a plain function for Lua. It is
// called once, so all three numbers come from the same reading.
template <auto Read>
int PushThree(lua_State* L) {
  return lua::detail::Guarded(L, [L] {
    const Vector3 value = ((*CheckTransform(L)).*Read)();
    lua::PushNumber(L, value.x);
    lua::PushNumber(L, value.y);
    lua::PushNumber(L, value.z);
    return 3;
  });
}

// Tests one byte against ASCII ranges, so a name beginning with a non-ASCII UTF-8 character is not
// entered.
bool EntersChildren(char first) {
  return (first >= '0' && first <= '9') || (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z') ||
         first == '_';
}

void DumpChildren(lua_State* L, int table, const Transform& parent) {
  for (const Ref<Transform>& child : parent.Children()) {
    const std::string& name = child->Name();
    if (name.empty()) continue;
    lua::PushString(L, name);
    lua::Push(L, child);
    // Stored before the descent, so for a child "a" that itself holds an "a", the inner one ends
    // up in the table.
    lua::RawSet(L, table);
    if (EntersChildren(name[0])) DumpChildren(L, table, *child);
  }
}
}  // namespace

int GetPosition(lua_State* L) { return PushThree<&Transform::Position>(L); }
int GetScale(lua_State* L) { return PushThree<&Transform::LossyScale>(L); }
int GetEuler(lua_State* L) { return PushThree<&Transform::EulerAngles>(L); }
int GetLocalPosition(lua_State* L) { return PushThree<&Transform::LocalPosition>(L); }
int GetLocalScale(lua_State* L) { return PushThree<&Transform::LocalScale>(L); }
int GetLocalEuler(lua_State* L) { return PushThree<&Transform::LocalEulerAngles>(L); }

int DumpTransform(lua_State* L) {
  return lua::detail::Guarded(L, [L] {
    Ref<Transform> root = CheckTransform(L);
    // Both branches leave the table at index 2: a new one lands there because only argument 1 is
    // on the stack. An explicit nil as argument 2 is a type error, not a request for a new table.
    int table = 2;
    if (lua::Top(L) > 1) {
      if (lua::TypeAt(L, 2) != lua::ValueType::Table) lua::RaiseTypeError(L, 2, "table");
      // Drops further arguments, so that the table is on top and is the one result returned.
      lua::SetTop(L, 2);
    } else {
      lua::NewTable(L);
    }
    lua::PushString(L, ".");
    lua::Push(L, root);
    lua::RawSet(L, table);
    DumpChildren(L, table, *root);
    return 1;
  });
}

}  // namespace quillon::TransformExtension
