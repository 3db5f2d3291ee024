/*
 * Makes _a or _d followed by an opening brace a single token, and leaves every other word as
 * BaseLexer read it.
 */
#include "data/luadata/LuaDataLexer.h"

namespace quillon {

LuaDataLexer::LuaDataLexer(std::string text, std::string fileName)
    : LuaTextLexer(std::move(text), std::move(fileName), "unsupported token: ") {}

Token LuaDataLexer::ParseIdentifier() {
  const Token token = BaseLexer::ParseIdentifier();
  if (token != Token::Identifier || LookAhead() != '{') return token;
  const std::string& word = std::get<std::string>(value_);
  if (word != "_a" && word != "_d") return token;
  // Takes the brace too, so the parser continues at the first element.
  NextCh();
  return word == "_a" ? Token::Array : Token::Dict;
}

}  // namespace quillon
