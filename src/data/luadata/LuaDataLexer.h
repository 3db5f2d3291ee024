#pragma once
/// Characters to tokens for Lua-data text: the subset of Lua source that data files are written in.

#include "data/reader/BaseLexer.h"

namespace quillon {

/// The Lua-data lexer. Keywords "nil", "true", "false", "local", "return"; `_a{` and `_d{` open the
/// array and dictionary forms. Takes Lua's decimal escapes and "\a" besides the shared ones.
class LuaDataLexer final : public BaseLexer {
 public:
  LuaDataLexer(std::string text, std::string fileName);

  Token Lex() override;

 protected:
  Token ParseIdentifier() override;
  void AppendEscape(int ch, std::string& out) override;

 private:
  Token LexDots();
};

}  // namespace quillon
