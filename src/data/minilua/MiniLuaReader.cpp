/*
 * Turns Lua assignment text into a table in two layers: Lexer adjusts the tokens of the shared Lua
 * lexer, and Parser descends recursively over them. parse runs statement until the text ends; each
 * assignment evaluates its right side through expression, which enters tableConstructor for nested
 * tables, and stores the result in root_. The current token in cur_ is the shared state, so a
 * value must be taken from it before the next token is read.
 */
#include "data/minilua/MiniLuaReader.h"

#include "base/Text.h"
#include "platform/engine/log/Debug.h"

namespace quillon::MiniLua {

std::string_view TokenNameOf(Token token) { return token == Token::Double ? "Number" : TokenName(token); }

Lexer::Lexer(std::string text, std::string fileName)
    : LuaTextLexer(std::move(text), std::move(fileName), "Invalid token: ") {
  incompleteString_ = "String is not complete.";
}

void Lexer::ThrowException(std::string_view message) const {
  throw InvalidToken(Format("{0}  file {1},  line {2}, column {3}", message, FileName(), Line(), Column()));
}

Token Lexer::ParseSignedNumber(int sign) {
  // An integer beyond 32 bits is a plain number here.
  const Token token = ParseNumber(sign);
  if (token != Token::Long) return token;
  // 3000000000 arrives as a Long and leaves as the double 3000000000.0. Beyond 2^53 in magnitude
  // the conversion may round.
  value_ = static_cast<double>(std::get<int64_t>(value_));
  return Token::Double;
}

Token Lexer::ParseIdentifier() {
  const Token token = BaseLexer::ParseIdentifier();
  // The token test comes first because only an Identifier is sure to have left a std::string in
  // value_; std::get would throw on another alternative.
  if (token != Token::Identifier || LookAhead() != '{' || std::get<std::string>(value_) != "_array") {
    return token;
  }
  // Takes the brace, so Array stands for the word and the opening brace together and the parser
  // can treat it like Table.
  NextCh();
  return Token::Array;
}

Parser::Parser(std::string text, std::string fileName)
    : BaseParser(std::make_unique<Lexer>(std::move(text), std::move(fileName))) {}

void Parser::ThrowException(std::string_view message) const {
  throw InvalidExpresion(
      Format("{0}, file {1}, line {2}, column {3}", message, FileName(), Line(), Column()));
}

void Parser::checkNextToken(Token token, std::string_view message) {
  // The token is taken before it is checked, so the error is reported at the offending token.
  const Token given = NextToken();
  if (given != token) {
    ThrowException(Format("{0}: token {1} was expected, but {2} was given.", message, TokenNameOf(token),
                          TokenNameOf(given)));
  }
}

Data Parser::parse() {
  // The body runs at least once because cur_ says nothing about the text until a token is read;
  // empty text gives an empty table.
  do {
    statement(root_);
  } while (cur_.token != Token::None);
  // The result shares its entries with root_, so changing one shows in the other.
  return root_;
}

std::optional<Data> Parser::parseTable(std::string_view content) {
  try {
    return Parser(std::string(content), std::string()).parse();
  } catch (const std::exception& error) {
    engine::Debug::LogError(error.what());
    return std::nullopt;
  }
}

void Parser::statement(Data& ns) {
  switch (const Token token = NextToken()) {
    case Token::None:
    case Token::Semicolon:
      return;
    case Token::Identifier:
      parseStatement(ns);
      return;
    case Token::Local:
      checkNextToken(Token::Identifier, "local");
      parseStatement(ns);  // a local is kept like any other assignment
      return;
    default:
      ThrowException(Format("Invalid token:{0}", TokenNameOf(token)));
  }
}

void Parser::parseStatement(Data& ns) {
  // The name is saved now, since expression() replaces cur_.
  Data name = valueOfToken();
  switch (const Token next = LookAhead()) {
    case Token::LeftParen:
      SkipCall();
      return;
    case Token::Equal:
      NextToken();
      // A later assignment to the same name replaces the earlier one. `x = nil` stores a Nil
      // entry, so the name is still counted and listed.
      ns.Set(name, expression());
      return;
    default:
      ThrowException(Format("Invalid token: {0}", TokenNameOf(next)));
  }
}

// Each alternative of the token's value selects the Data constructor of its own type; a token
// without a value gives Nil.
Data Parser::valueOfToken() const {
  return std::visit(
      [](const auto& value) -> Data {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return Data();
        } else if constexpr (std::is_same_v<T, std::string>) {
          return Data(std::string_view(value));
        } else {
          return Data(value);
        }
      },
      cur_.value);
}

Data Parser::expression() {
  switch (const Token token = NextToken()) {
    case Token::Int:
    case Token::Double:
    case Token::String:
    case Token::Identifier:  // a bare name in value position is its text
      return valueOfToken();
    case Token::Nil:
    case Token::Vargs:
      return Data();
    case Token::True:
      return Data(true);
    case Token::False:
      return Data(false);
    case Token::Table:
    case Token::Array:
      return tableConstructor();
    case Token::LeftParen: {
      DepthGuard guard(*this);
      Data inner = expression();
      checkNextToken(Token::RightParen, "expression");
      return inner;
    }
    default:
      ThrowException(Format("Invalid token {0}", TokenNameOf(token)));
  }
}

Data Parser::tableConstructor() {
  DepthGuard guard(*this);
  Data table(Type::Table);
  // Only values without a key advance the position: `{5, x = 1, 6}` stores 5 under 1, 1 under "x"
  // and 6 under 2. A nil takes a position as well.
  int32_t position = 1;
  for (;;) {
    const Token next = LookAhead();
    if (next == Token::TableEnd) break;
    if (next == Token::LeftBracket) {
      NextToken();
      Data key = expression();
      checkNextToken(Token::RightBracket, "table");
      checkNextToken(Token::Equal, "table");
      table.Set(key, expression());
    } else {
      // Whether this is a value or a key shows only in the token after it. If that is neither an
      // end, a comma nor an equals sign, as in `{1 2}`, nothing is stored and the comma check
      // below throws.
      Data value = expression();
      const Token after = LookAhead();
      if (after == Token::TableEnd || after == Token::Comma) {
        table.Set(position++, std::move(value));
      } else if (after == Token::Equal) {
        NextToken();
        table.Set(value, expression());  // `name = value`: the name is the key
      }
    }
    if (LookAhead() == Token::TableEnd) break;
    checkNextToken(Token::Comma, "table");
  }
  // Both exits from the loop have only looked at the closing brace; it is taken here. A trailing
  // comma is accepted because the loop tests for the brace again at its top.
  NextToken();
  return table;
}

}  // namespace quillon::MiniLua
