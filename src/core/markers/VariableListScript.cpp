#include "core/markers/VariableListScript.h"

#include <vector>

#include "platform/engine/log/Debug.h"
#include "platform/engine/object/GameObject.h"
#include "platform/lua/Convert.h"
#include "platform/lua/Handles.h"
#include "platform/lua/Stack.h"
#include "platform/lua/Thunks.h"

namespace quillon {

namespace EngineObjectExtension2 {

namespace {
// `open` holds the lists being filled on the way down, so that a list inside itself is noticed.
void Fill(lua_State* L, int index, const VariableList& varList, std::vector<const VariableList*>& open) {
  open.push_back(&varList);
  // Each level holds its key and its table on the stack while the level below fills.
  lua::EnsureStack(L, 3);
  for (const VariableList::VariableInfo& entry : varList.variables) {
    if (entry.name.empty() || !entry.value) continue;
    lua::PushString(L, entry.name);
    if (Ref<VariableList> nested = entry.value.As<VariableList>()) {
      for (const VariableList* outer : open) {
        if (outer == nested.Get())
          throw InvalidOperationError("DumpVariables: the variable lists contain each other");
      }
      lua::NewTable(L);
      Fill(L, lua::AbsoluteIndex(L, -1), *nested, open);
    } else {
      lua::Push(L, entry.value);
    }
    lua::RawSet(L, index);
  }
  open.pop_back();
}
}  // namespace

void DumpVariables(lua_State* L, int index, const VariableList& varList) {
  std::vector<const VariableList*> open;
  Fill(L, lua::AbsoluteIndex(L, index), varList, open);
}

int DumpVariables(lua_State* L) {
  return lua::detail::Guarded(L, [L] {
    Ref<engine::GameObject> object = lua::ReadObject<engine::GameObject>(L, 1);
    if (!object) {
      engine::Debug::LogWarning("DumpVariables: gameObject is null!");
      return 0;
    }
    Ref<VariableList> list = object->GetComponent<VariableList>();
    if (!list) {
      engine::Debug::LogWarning("DumpVariables: component 'VariableList' doens't exist", object);
      return 0;
    }
    if (lua::Top(L) > 1) {
      if (lua::TypeAt(L, 2) != lua::ValueType::Table) lua::RaiseTypeError(L, 2, "table");
      lua::SetTop(L, 2);
    } else {
      lua::NewTable(L);
    }
    DumpVariables(L, lua::Top(L), *list);
    return 1;
  });
}

}  // namespace EngineObjectExtension2

Ref<lua::LuaTable> GetTransformTable(const TransformMap& map, lua_State* L) {
  Ref<lua::LuaTable> table = lua::LuaTable::New(L);
  for (const TransformMap::TransformKeyValue& pair : map.transformArray) table->Set(pair.key, pair.trans);
  return table;
}

}  // namespace quillon
