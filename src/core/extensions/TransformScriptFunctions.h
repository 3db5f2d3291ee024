#pragma once
/// Transform functions written directly for scripts: three plain numbers instead of a vector value, and a
/// whole hierarchy as a name-to-object table in one call.

#include "platform/lua/Stack.h"

/// Each takes the transform as argument 1 and returns the number of results pushed; errors become script
/// errors. The script host registers them as methods of the transform class. Main thread only.
namespace quillon::TransformExtension {

/// World x, y, z.
int GetPosition(lua_State* L);
/// The overall world scale as the engine reports it.
int GetScale(lua_State* L);
int GetEuler(lua_State* L);
int GetLocalPosition(lua_State* L);
int GetLocalScale(lua_State* L);
int GetLocalEuler(lua_State* L);
/// A table of the transform under "." and every named descendant under its name (a later one of the
/// same name wins); a child with an empty name is left out with its subtree, and the descendants of a
/// child whose name starts with anything but a letter, digit or "_" are not entered. Argument 2, when
/// given, must be the table to fill.
int DumpTransform(lua_State* L);

}  // namespace quillon::TransformExtension
