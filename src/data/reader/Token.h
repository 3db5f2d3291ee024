#pragma once
/// The tokens that the relaxed JSON and Lua-data lexers produce; their names appear in error messages.

#include <cstdint>
#include <string_view>

namespace quillon {

/// A token kind. Numbered as the readers' messages and tools know them.
enum class Token : int32_t {
  None = 0,  ///< end of input
  Int,
  Long,
  Double,
  String,
  Identifier,
  Nil,
  True,
  False,
  Concat,
  Vargs,
  Local,
  Return,
  Array,
  ArrayEnd,
  Dict,
  DictEnd,
  Comma,
  Semicolon,
  Colon,
  Table,
  TableEnd,
  LeftBracket,
  RightBracket,
  LeftParen,
  RightParen,
  Equal,
};

/// The token's name as messages print it: "Int", "DictEnd", ...
std::string_view TokenName(Token token);

}  // namespace quillon
