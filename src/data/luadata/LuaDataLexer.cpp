#include "data/luadata/LuaDataLexer.h"

namespace quillon {

LuaDataLexer::LuaDataLexer(std::string text, std::string fileName)
    : BaseLexer(std::move(text), std::move(fileName)) {
  keywords_ = {{"nil", Token::Nil},
               {"true", Token::True},
               {"false", Token::False},
               {"local", Token::Local},
               {"return", Token::Return}};
}

Token LuaDataLexer::Lex() {
  for (;;) {
    const int ch = NextCh();
    switch (ch) {
      case 0:
        return Token::None;
      case ' ':
      case '\t':
      case '\b':
      case '\r':
        continue;
      case '\n':
        NewLine();
        continue;
      case '-': {
        LookAhead();
        const int next = NextCh();
        if (next == '-') {
          SkipComment();
          continue;
        }
        ExpectDigitAfterSign(next);
        return ParseNumber(-1);
      }
      case '"':
      case '\'':
        ParseString(ch);
        return Token::String;
      case '.':
        return LexDots();
      case ',':
        return Token::Comma;
      case ';':
        return Token::Semicolon;
      case '=':
        return Token::Equal;
      case '(':
        return Token::LeftParen;
      case ')':
        return Token::RightParen;
      case '[':
        return Token::LeftBracket;
      case ']':
        return Token::RightBracket;
      case '{':
        return Token::Table;
      case '}':
        return Token::TableEnd;
      default:
        break;
    }
    if (ch >= '0' && ch <= '9') return ParseNumber(1);
    if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_') return ParseIdentifier();
    ThrowException("unsupported token: " + CurrentCharText());
  }
}

Token LuaDataLexer::LexDots() {
  if (LookAhead() != '.') ThrowException("Invalid token: .");
  NextCh();
  if (LookAhead() != '.') ThrowException("Invalid token: ..");
  NextCh();
  return Token::Vargs;
}

Token LuaDataLexer::ParseIdentifier() {
  const Token token = BaseLexer::ParseIdentifier();
  if (token != Token::Identifier || LookAhead() != '{') return token;
  const std::string& word = std::get<std::string>(value_);
  if (word != "_a" && word != "_d") return token;
  NextCh();
  return word == "_a" ? Token::Array : Token::Dict;
}

void LuaDataLexer::AppendEscape(int ch, std::string& out) { AppendLuaEscape(ch, out); }

}  // namespace quillon
