#include "data/reader/BaseParser.h"

#include "base/Text.h"

namespace quillon {

Token BaseParser::NextToken() {
  if (next_.line != 0) {
    cur_ = std::move(next_);
    next_.line = 0;
  } else {
    ParseToken(cur_);
  }
  return cur_.token;
}

Token BaseParser::LookAhead() {
  if (next_.line == 0) ParseToken(next_);
  return next_.token;
}

void BaseParser::ParseToken(TokenInfo& info) {
  info.token = lexer_->Lex();
  // Read after Lex, so the position is where the token ended.
  info.line = lexer_->Line();
  info.column = lexer_->Column();
  // Value tokens move their value out; a token without one keeps what the slot held.
  if (!std::holds_alternative<std::monostate>(lexer_->Value())) {
    info.value = std::move(lexer_->Value());
    lexer_->Value() = std::monostate{};
  }
}

void BaseParser::CheckToken(Token expected, Token given, std::string_view message) {
  if (expected != given) {
    ThrowException(Format("{0}: token {1} was expected, but {2} was given", message, TokenName(expected),
                          TokenName(given)));
  }
}

void BaseParser::ThrowException(std::string_view message) const {
  throw ParseException(
      Format("{0}. file {1}, line {2}, column {3}", message, lexer_->FileName(), cur_.line, cur_.column));
}

// The opening parenthesis is taken unchecked and counts as depth 1; for "(a(b))" the depth runs 1,
// 2, 1, 0.
void BaseParser::SkipCall() {
  NextToken();
  for (int depth = 1; depth > 0;) {
    switch (NextToken()) {
      case Token::LeftParen:
        ++depth;
        break;
      case Token::RightParen:
        --depth;
        break;
      case Token::None:
        ThrowException("Invalid function call");
      default:
        break;
    }
  }
}

}  // namespace quillon
