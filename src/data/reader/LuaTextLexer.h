#pragma once
/// The lexer that the Lua-text readers share: the subset of Lua source that data files are written in.

#include <string>
#include <string_view>

#include "data/reader/BaseLexer.h"

namespace quillon {

/// Keywords "nil", "true", "false", "local", "return"; punctuation, "..", strings with Lua's escapes,
/// numbers and `--` comments. Readers add their own table openers through ParseIdentifier and their own
/// number kinds through ParseSignedNumber.
class LuaTextLexer : public BaseLexer {
 public:
  Token Lex() final;

 protected:
  /// `unsupportedToken` starts the message for a character no token begins with.
  LuaTextLexer(std::string text, std::string fileName, std::string_view unsupportedToken);

  /// Reads a number whose first digit is the current byte, negated for a sign of -1.
  virtual Token ParseSignedNumber(int sign) { return ParseNumber(sign); }
  void AppendEscape(int ch, std::string& out) final { AppendLuaEscape(ch, out); }

 private:
  Token LexDots();

  std::string_view unsupportedToken_;
};

}  // namespace quillon
