/*
 * Splits Lua data text into tokens with one switch on the current character; blanks, line feeds
 * and comments loop on to the next character. Numbers and identifiers go through virtual methods,
 * so a derived reader can extend them while the main loop stays fixed. The message prefix is held
 * as a view, so its characters must outlive the lexer.
 */
#include "data/reader/LuaTextLexer.h"

namespace quillon {

LuaTextLexer::LuaTextLexer(std::string text, std::string fileName, std::string_view unsupportedToken)
    : BaseLexer(std::move(text), std::move(fileName)), unsupportedToken_(unsupportedToken) {
  keywords_ = {{"nil", Token::Nil},
               {"true", Token::True},
               {"false", Token::False},
               {"local", Token::Local},
               {"return", Token::Return}};
}

Token LuaTextLexer::Lex() {
  for (;;) {
    const int ch = NextCh();
    switch (ch) {
      // A NUL byte inside the text also ends the tokens here.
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
          // The comment's line feed is left in place, so the next round takes it and counts the
          // line.
          SkipComment();
          continue;
        }
        // The digit must touch the sign: "-5" reads as one number, while "- 5" throws.
        ExpectDigitAfterSign(next);
        return ParseSignedNumber(-1);
      }
      case '"':
      case '\'':
        // The opening quote is passed as the closing one, so the other kind may stand inside the
        // string.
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
    if (ch >= '0' && ch <= '9') return ParseSignedNumber(1);
    if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_') return ParseIdentifier();
    ThrowException(std::string(unsupportedToken_) + CurrentCharText());
  }
}

// The first dot is already taken; only "..." passes, so a number written as ".5" throws.
Token LuaTextLexer::LexDots() {
  if (LookAhead() != '.') ThrowException("Invalid token: .");
  NextCh();
  if (LookAhead() != '.') ThrowException("Invalid token: ..");
  NextCh();
  return Token::Vargs;
}

}  // namespace quillon
