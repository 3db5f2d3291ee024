/*
 * Maps a token to its printed name by using its numeric value as an index into a table, so the
 * table must keep the order of the enum.
 */
#include "data/reader/Token.h"

#include <array>

namespace quillon {

std::string_view TokenName(Token token) {
  static constexpr std::array<std::string_view, 27> names{
      "None",     "Int",         "Long",         "Double",    "String",     "Identifier", "Nil",
      "True",     "False",       "Concat",       "Vargs",     "Local",      "Return",     "Array",
      "ArrayEnd", "Dict",        "DictEnd",      "Comma",     "Semicolon",  "Colon",      "Table",
      "TableEnd", "LeftBracket", "RightBracket", "LeftParen", "RightParen", "Equal"};
  const auto index = static_cast<size_t>(token);
  // Equal is 26, the last index; 27 gives "Unknown", and so does a negative value, which the cast
  // makes huge.
  return index < names.size() ? names[index] : std::string_view("Unknown");
}

}  // namespace quillon
