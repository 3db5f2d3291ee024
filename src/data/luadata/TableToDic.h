#pragma once
/// Splits the text of a flat Lua table constructor into key text and value text; scripts call it.

#include <string>
#include <string_view>

#include "base/OrderedMap.h"

namespace quillon {

/// The splitter scripts know as TableToDic.ToDic.
namespace TableToDic {

/// Splits "{k=v,...}" at its top-level commas and equals signs, keeping every space and quote; a nested
/// "{...}" stays whole in the value. Throws FormatError "解析lua Table失败，格式错误" when the text does not
/// start with "{" and end with "}", ArgumentError when a key repeats.
OrderedMap<std::string, std::string> ToDic(std::string_view luaTable);

}  // namespace TableToDic
}  // namespace quillon
