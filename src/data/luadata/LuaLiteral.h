#pragma once
/// The pieces of Lua source that both Lua-data writers emit: quoted strings and bare names.

#include <string>
#include <string_view>

namespace quillon {

/// Appends `text` as a double-quoted Lua string that every Lua reader reads back byte for byte.
void AppendLuaString(std::string& out, std::string_view text);

/// Whether `name` can be written as a bare Lua name: ASCII letters, digits and "_", not starting with a
/// digit, and not a Lua keyword.
bool IsLuaName(std::string_view name);

}  // namespace quillon
