#pragma once
/// The token end of the hand-written readers: one token of look-ahead and uniform error reports.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/Error.h"
#include "data/reader/BaseLexer.h"

namespace quillon {

/// A parser's error; the message ends with the file name, line and column of the last token taken.
struct ParseException : Error {
  explicit ParseException(std::string message) : Error("ParseException", std::move(message)) {}
};

/// One token with where it ended and its value.
struct TokenInfo {
  int32_t line = 0;  ///< 0: holds no token
  int32_t column = 0;
  Token token = Token::None;
  TokenValue value;
};

/// Turns tokens into values; the JSON and Lua-data parsers derive from it. Reads one text once.
class BaseParser {
 public:
  /// Nesting that the readers refuse beyond, so that hostile text cannot overflow the stack.
  static constexpr int kMaxDepth = 512;

  explicit BaseParser(std::unique_ptr<BaseLexer> lexer) : lexer_(std::move(lexer)) {}
  virtual ~BaseParser() = default;

  const std::string& FileName() const { return lexer_->FileName(); }
  void SetFileName(std::string fileName) { lexer_->SetFileName(std::move(fileName)); }
  int32_t Line() const { return cur_.line; }
  int32_t Column() const { return cur_.column; }

 protected:
  /// Takes the next token.
  Token NextToken();
  /// The next token without taking it.
  Token LookAhead();
  /// Takes the next token and throws unless it is `token`.
  void CheckNextToken(Token token, std::string_view message) { CheckToken(token, NextToken(), message); }
  /// Throws "{message}: token {expected} was expected, but {given} was given" when they differ.
  void CheckToken(Token expected, Token given, std::string_view message);
  /// Throws ParseException "{message}. file {file}, line {line}, column {column}"; readers with their own
  /// error type override it.
  [[noreturn]] virtual void ThrowException(std::string_view message) const;
  /// Skips a call: takes the "(" that comes next and everything up to its matching ")"; the end of the
  /// text first throws "Invalid function call".
  void SkipCall();

  /// Counts one level of nesting for the scope's life; throws beyond kMaxDepth.
  class DepthGuard {
   public:
    explicit DepthGuard(BaseParser& parser) : parser_(parser) {
      if (++parser_.depth_ > kMaxDepth) parser_.ThrowException("nesting is deeper than 512 levels");
    }
    ~DepthGuard() { --parser_.depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

   private:
    BaseParser& parser_;
  };

  /// The lexer the tokens come from.
  BaseLexer& TokenSource() const { return *lexer_; }

  TokenInfo cur_{1, 0, Token::None, {}};

 private:
  void ParseToken(TokenInfo& info);

  std::unique_ptr<BaseLexer> lexer_;
  TokenInfo next_;
  int depth_ = 0;
};

}  // namespace quillon
