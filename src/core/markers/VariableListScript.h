#pragma once
/// The script side of variable lists and transform maps.

#include "core/markers/VariableList.h"
#include "platform/lua/LuaRef.h"

namespace quillon::EngineObjectExtension2 {

/// Script function: the object's VariableList as a table, nested lists as nested tables; argument 2,
/// when given, must be the table to fill. Nothing, with a warning, when the object or its list is
/// missing. Lists that contain each other raise a script error.
int DumpVariables(lua_State* L);
/// Fills the table at `index` from the list.
void DumpVariables(lua_State* L, int index, const VariableList& varList);

}  // namespace quillon::EngineObjectExtension2

namespace quillon {

/// A new table of the map's pairs in the state (a later pair of the same key wins).
Ref<lua::LuaTable> GetTransformTable(const TransformMap& map, lua_State* L);

}  // namespace quillon
