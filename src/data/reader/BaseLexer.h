#pragma once
/// The character end of the hand-written readers: one character of look-ahead over UTF-8 text, with the
/// strings, numbers, identifiers and comments that the JSON and Lua-data lexers share.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "base/Error.h"
#include "data/reader/Token.h"

namespace quillon {

/// A lexer's error; the message ends with the file name, line and column.
struct LexException : Error {
  explicit LexException(std::string message) : Error("LexException", std::move(message)) {}
};

/// The value of the last value token: a 32-bit or 64-bit integer, a double or a string. A lexer that reads
/// strings as views gives a string without escapes as a view into its text.
using TokenValue = std::variant<std::monostate, int32_t, int64_t, double, std::string, std::string_view>;

/// The text of a string token, whichever way the lexer gave it.
inline std::string_view StringOf(const TokenValue& value) {
  if (const auto* view = std::get_if<std::string_view>(&value)) return *view;
  return std::get<std::string>(value);
}

/// The nearest double to decimal text without a sign (digits, maybe a fraction, maybe an exponent), as
/// std::from_chars reads it; beyond the range of doubles, infinity or zero.
double ReadDecimal(std::string_view text);

/// Turns characters into tokens. Reads one text once; main thread or any single thread.
class BaseLexer {
 public:
  /// Lexes `text` (UTF-8), which it keeps; `fileName` names it in messages.
  BaseLexer(std::string text, std::string fileName);
  /// Lexes text that the caller keeps alive and unchanged while the lexer reads it.
  BaseLexer(std::string_view text, std::string fileName);
  virtual ~BaseLexer() = default;
  BaseLexer(const BaseLexer&) = delete;
  BaseLexer& operator=(const BaseLexer&) = delete;

  /// The next token; its value, if any, is left in Value().
  virtual Token Lex() = 0;

  TokenValue& Value() { return value_; }
  /// The whole text being read.
  std::string_view Text() const { return text_; }
  const std::string& FileName() const { return fileName_; }
  void SetFileName(std::string fileName) { fileName_ = std::move(fileName); }
  /// Current line, from 1.
  int32_t Line() const { return line_; }
  /// Characters read on the current line, the looked-ahead one included.
  int32_t Column() const { return column_; }

  /// Throws LexException "{message}, file {file}, line {line}, column {column}".
  [[noreturn]] virtual void ThrowException(std::string_view message) const;

  /// The value of a hexadecimal digit, or -1.
  static int HexCharToInt(int ch);
  static bool IsHexChar(int ch) { return HexCharToInt(ch) != -1; }

 protected:
  /// Takes the next byte; 0 at the end of the input.
  int NextCh() {
    if (!pending_) CountColumn(pos_);
    pending_ = false;
    if (pos_ >= text_.size()) {
      ended_ = true;
      return curCh_ = 0;
    }
    return curCh_ = static_cast<unsigned char>(text_[pos_++]);
  }
  /// Whether NextCh has given 0 for the end of the input, rather than for a NUL byte in it.
  bool Ended() const { return ended_; }
  /// The next byte without taking it; -1 at the end of the input.
  int LookAhead() {
    if (!pending_) {
      CountColumn(pos_);
      pending_ = true;
    }
    return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : -1;
  }
  /// Takes the decimal digits that follow, as NextCh while LookAhead gives a digit would; returns them.
  std::string_view TakeDigits();
  /// Skips to the end of the line, leaving the line feed.
  void SkipComment();
  /// A line feed was skipped between tokens.
  void NewLine() {
    ++line_;
    column_ = 0;
  }

  /// Reads a string body up to `endCh` (the opening quote was taken) into Value(); the end of the input
  /// first throws `incompleteString_`.
  void ParseString(int endCh);
  /// Appends the character that the escape `\ch` stands for. Subclasses add their own escapes.
  virtual void AppendEscape(int ch, std::string& out);
  /// The shared escapes plus Lua's own: "\a" and a byte as up to three decimal digits.
  void AppendLuaEscape(int ch, std::string& out);

  /// Reads an identifier starting with the current byte; a keyword gives its token.
  virtual Token ParseIdentifier();
  /// Reads a number whose first digit is the current byte into Value(): Int when it fits 32 bits, Long
  /// when it fits 64, else Double; an exponent or a fraction other than zeros gives Double, the nearest one
  /// to the text. Returns the token of the value.
  Token ParseNumber(int sign);
  /// Throws unless `ch` is a decimal digit: a sign must be followed by one.
  void ExpectDigitAfterSign(int ch);
  /// Reads an identifier's letters, digits and underscores after the current byte.
  std::string_view IdentifierText();

  /// The character at the current position as text, for messages: a whole UTF-8 sequence.
  std::string CurrentCharText() const;

  int curCh_ = 0;
  TokenValue value_;
  bool rejectControlInStrings_ = false;
  bool viewStrings_ = false;  // strings without escapes as views into the text
  std::string_view incompleteString_ =
      "string is not complete.";  // strict JSON allows control characters only as escapes
  std::unordered_map<std::string_view, Token> keywords_;

 private:
  uint32_t ParseHexNumber();
  int32_t ParseExponent();
  void CountColumn(size_t position) {
    if (position >= text_.size() || (static_cast<unsigned char>(text_[position]) & 0xC0) != 0x80) ++column_;
  }

  std::string owned_;
  std::string_view text_;
  std::string fileName_;
  size_t pos_ = 0;        // next byte to take
  bool pending_ = false;  // the byte at pos_ was looked at and counted already
  bool ended_ = false;    // NextCh has reached the end of the input
  int32_t line_ = 1;
  int32_t column_ = 0;
};

}  // namespace quillon
