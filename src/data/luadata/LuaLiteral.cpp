/*
 * Quotes strings for Lua source and decides which names may stand without quotes. Both work on
 * single bytes, and the only state is a constant keyword set.
 */
#include "data/luadata/LuaLiteral.h"

#include <set>

namespace quillon {

namespace {
bool IsLuaKeyword(std::string_view name) {
  // Built on the first call; the views point at string literals, which last as long as the
  // program.
  static const std::set<std::string_view> keywords{
      "and", "break", "do",  "else", "elseif", "end",    "false",  "for",  "function", "goto",  "if",
      "in",  "local", "nil", "not",  "or",     "repeat", "return", "then", "true",     "until", "while"};
  return keywords.contains(name);
}

const char* EscapeOf(char ch) {
  switch (ch) {
    case '\a':
      return "\\a";
    case '\b':
      return "\\b";
    case '\t':
      return "\\t";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    default:
      // Null means the byte is copied unchanged, as UTF-8 bytes are.
      return nullptr;
  }
}
}  // namespace

void AppendLuaString(std::string& out, std::string_view text) {
  out.push_back('"');
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '\0') {
      // "\0" followed by a digit would read as a longer decimal escape.
      const bool digitFollows = i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9';
      // A zero byte before 7 gives \0007: the escape takes at most three digits, so the 7 stays a
      // character, while \07 would be one byte.
      out += digitFollows ? "\\000" : "\\0";
    } else if (const char* escape = EscapeOf(ch)) {
      out += escape;
    } else {
      out.push_back(ch);
    }
  }
  out.push_back('"');
}

bool IsLuaName(std::string_view name) {
  // The empty check also protects the read of name[0].
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (const char ch : name) {
    // Explicit ranges keep the answer independent of the locale.
    const bool word =
        (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
    if (!word) return false;
  }
  return !IsLuaKeyword(name);
}

}  // namespace quillon
