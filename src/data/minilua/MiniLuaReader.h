#pragma once
/// Reads Lua assignment text, such as a file of top-level `name = value` lines, into one MiniLua table.
/// Values are literals and table constructors; calls are skipped; anything else is an error.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/minilua/MiniLuaData.h"
#include "data/reader/BaseParser.h"
#include "data/reader/LuaTextLexer.h"

namespace quillon::MiniLua {

/// A lexer's error: "{message}  file {file},  line {line}, column {column}".
struct InvalidToken : Error {
  explicit InvalidToken(std::string message) : Error("InvalidToken", std::move(message)) {}
};

/// A parser's error: "{message}, file {file}, line {line}, column {column}" at the current token.
struct InvalidExpresion : Error {
  explicit InvalidExpresion(std::string message) : Error("InvalidExpresion", std::move(message)) {}
};

/// The name a token has in MiniLua's messages: a number with a fraction is a "Number".
std::string_view TokenNameOf(Token token);

/// Characters to tokens. Numbers that fit 32 bits are Int, every other number is Double (a "Number");
/// "_array" directly followed by "{" opens a table. Reads one text once; one thread.
class Lexer final : public LuaTextLexer {
 public:
  Lexer(std::string text, std::string fileName);

  [[noreturn]] void ThrowException(std::string_view message) const override;

 protected:
  Token ParseIdentifier() override;
  Token ParseSignedNumber(int sign) override;
};

/// Tokens to values. Reads one text once; one thread.
class Parser final : public BaseParser {
 public:
  /// `fileName` names the text in messages.
  Parser(std::string text, std::string fileName);

  /// Reads every statement; returns the table of assigned names. Throws InvalidToken or InvalidExpresion;
  /// what was read before the error stays in RootTable.
  Data parse();
  /// Parses text that names no file; an error is logged and gives no value.
  static std::optional<Data> parseTable(std::string_view content);

  const Data& RootTable() const { return root_; }

  [[noreturn]] void ThrowException(std::string_view message) const override;

 private:
  void statement(Data& ns);
  void parseStatement(Data& ns);
  Data expression();
  Data tableConstructor();
  Data valueOfToken() const;
  /// Takes the next token and throws "{message}: token {expected} was expected, but {given} was given."
  /// unless it is `token`.
  void checkNextToken(Token token, std::string_view message);

  Data root_{Type::Table};
};

}  // namespace quillon::MiniLua
