/*
 * Scans strings, numbers, identifiers and comments for the lexers built on it. Each Parse method
 * starts after its first character was taken, leaves its result in value_ and, where there is a
 * choice, returns the token kind. Characters pass through LookAhead and NextCh, which share pos_,
 * curCh_, pending_ and the column; the fast paths that move pos_ directly must keep these in step
 * themselves. Slices of text_ are cut from pos_, so looking ahead must not move it.
 */
#include "data/reader/BaseLexer.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Unicode.h"

namespace quillon {

namespace {
// ASCII only: a byte of a multi-byte character ends a word, and so does the 0 that marks the end
// of the text.
bool IsWordChar(int ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
}
}  // namespace

// text_ views owned_, so owned_ must not change while the lexer or a view taken from it is in use.
BaseLexer::BaseLexer(std::string text, std::string fileName)
    : owned_(std::move(text)), text_(owned_), fileName_(std::move(fileName)) {}

// Nothing is copied: the caller's bytes must outlive the lexer and the string values that view
// them.
BaseLexer::BaseLexer(std::string_view text, std::string fileName)
    : text_(text), fileName_(std::move(fileName)) {}

void BaseLexer::ThrowException(std::string_view message) const {
  throw LexException(Format("{0}, file {1}, line {2}, column {3}", message, fileName_, line_, column_));
}

int BaseLexer::HexCharToInt(int ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  // Being negative, this also ends the digit loops at the end of the text.
  return -1;
}

std::string_view BaseLexer::TakeDigits() {
  const size_t start = pos_;
  while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
  if (pos_ > start) {
    // Digits are one column each; a looked-at first digit was counted already.
    column_ += static_cast<int32_t>(pos_ - start) - (pending_ ? 1 : 0);
    pending_ = false;
    curCh_ = static_cast<unsigned char>(text_[pos_ - 1]);
  }
  LookAhead();
  return text_.substr(start, pos_ - start);
}

void BaseLexer::SkipComment() {
  // The line break itself is left for the caller to read.
  for (int ch = LookAhead(); ch > 0 && ch != '\n'; ch = LookAhead()) NextCh();
}

void BaseLexer::ParseString(int endCh) {
  std::string out;
  for (bool first = true;; first = false) {
    // Copy the run of ordinary bytes in one step; the documents are mostly such runs.
    if (!pending_) {
      const size_t start = pos_;
      while (pos_ < text_.size()) {
        const auto byte = static_cast<unsigned char>(text_[pos_]);
        // Control bytes leave the run so that NextCh sees line breaks and the check below can
        // refuse them.
        if (byte == endCh || byte == '\\' || byte < 0x20) break;
        // Continuation bytes add no column, so a two-byte character counts as one.
        if ((byte & 0xC0) != 0x80) ++column_;
        ++pos_;
      }
      // Only a first run that reaches the closing quote can be a view; after an escape the value
      // differs from the text. For "abc" the quote is taken first, and pos_ - 1 - start is 3.
      if (first && viewStrings_ && pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) == endCh) {
        NextCh();
        value_ = text_.substr(start, pos_ - 1 - start);  // no escapes: the text itself
        return;
      }
      out.append(text_.substr(start, pos_ - start));
    }
    const int ch = NextCh();
    if (ch == endCh) break;
    if (ch == 0) ThrowException(incompleteString_);
    if (ch < 0x20 && rejectControlInStrings_)
      ThrowException("a control character must be escaped in a string");
    if (ch == '\\') {
      // The character after the backslash is taken here, so an escaped quote does not end the
      // string.
      AppendEscape(NextCh(), out);
    } else {
      out.push_back(static_cast<char>(ch));
    }
  }
  value_ = std::move(out);
}

void BaseLexer::AppendEscape(int ch, std::string& out) {
  if (ch == 0) ThrowException(incompleteString_);
  switch (ch) {
    case 'b':
      out.push_back('\b');
      return;
    case 'f':
      out.push_back('\f');
      return;
    case 'n':
      out.push_back('\n');
      return;
    case 'r':
      out.push_back('\r');
      return;
    case 't':
      out.push_back('\t');
      return;
    case 'x': {
      // Separate statements fix the order in which the two digits are read. `\xE9` gives 14 * 16 +
      // 9 = 233, which is appended as a code point in UTF-8, so two bytes.
      const int high = HexCharToInt(NextCh());
      const int low = HexCharToInt(NextCh());
      if (high < 0 || low < 0) ThrowException("Invalid string");
      AppendUtf8(out, static_cast<uint32_t>(high * 16 + low));
      return;
    }
    default:
      // Any other character stands for itself, which covers the escaped quote and backslash.
      out.push_back(static_cast<char>(ch));
      return;
  }
}

void BaseLexer::AppendLuaEscape(int ch, std::string& out) {
  if (ch == 'a') {
    out.push_back('\a');
    return;
  }
  if (ch < '0' || ch > '9') {
    // The qualified call reaches this class's version even when an override calls in here, so the
    // two cannot recurse.
    BaseLexer::AppendEscape(ch, out);
    return;
  }
  int value = ch - '0';
  // Takes at most three digits: `\0651` is byte 65 followed by the character 1. The value is
  // stored as one raw byte, unlike the code point of `\x`.
  for (int digits = 1; digits < 3 && LookAhead() >= '0' && LookAhead() <= '9'; ++digits) {
    value = value * 10 + (NextCh() - '0');
  }
  if (value > 255) ThrowException("decimal escape too large");
  out.push_back(static_cast<char>(value));
}

std::string_view BaseLexer::IdentifierText() {
  // The first character was taken already and is not checked here.
  const size_t start = pos_ - 1;
  for (int ch = LookAhead(); IsWordChar(ch); ch = LookAhead()) NextCh();
  return text_.substr(start, pos_ - start);
}

Token BaseLexer::ParseIdentifier() {
  const std::string_view word = IdentifierText();
  // A keyword returns without setting value_.
  if (const auto keyword = keywords_.find(word); keyword != keywords_.end()) return keyword->second;
  value_ = std::string(word);
  return Token::Identifier;
}

void BaseLexer::ExpectDigitAfterSign(int ch) {
  if (ch < '0' || ch > '9') {
    ThrowException("a sign must be followed by a digit");
  }
}

uint32_t BaseLexer::ParseHexNumber() {
  uint32_t value = 0;
  for (int digit = HexCharToInt(LookAhead()); digit >= 0; digit = HexCharToInt(LookAhead())) {
    NextCh();
    // Digits beyond eight push the highest ones out: 0x123456789 keeps 0x23456789. No digits at
    // all give 0.
    value = value * 16 + static_cast<uint32_t>(digit);  // keeps the 32-bit pattern, as files expect
  }
  return value;
}

int32_t BaseLexer::ParseExponent() {
  int sign = 1;
  if (const int ch = LookAhead(); ch == '-' || ch == '+') {
    NextCh();
    if (ch == '-') sign = -1;
  }
  int64_t exponent = 0;
  for (const char ch : TakeDigits())
    exponent = std::min<int64_t>(exponent * 10 + (ch - '0'), 100000);  // far past every double's range
  return static_cast<int32_t>(sign * exponent);
}

// The sign was read by the caller and is applied to the magnitude at the end. The result is the
// narrowest fit: Int, then Long, then Double.
Token BaseLexer::ParseNumber(int sign) {
  if (curCh_ == '0' && (LookAhead() == 'x' || LookAhead() == 'X')) {
    NextCh();
    // The 32-bit pattern is read as signed, so 0xFFFFFFFF is -1, and with a minus sign 1.
    value_ = WrapMul(static_cast<int32_t>(ParseHexNumber()), static_cast<int32_t>(sign));
    return Token::Int;
  }
  const size_t start = pos_ - 1;  // the first digit, taken already
  const std::string_view digits = text_.substr(start, TakeDigits().size() + 1);

  bool fraction = false;  // a fraction with a digit other than 0
  bool suffix = false;
  if (const int ch = LookAhead(); ch == '.') {
    NextCh();
    // Zeros alone do not make a fraction: 3.0 goes on as the integer 3, while 3.5 is a Double.
    for (const char digit : TakeDigits()) fraction = fraction || digit != '0';
  } else if (ch == 'L' || ch == 'U' || ch == 'l' || ch == 'u') {
    NextCh();
    suffix = true;
  }
  if (const int ch = LookAhead(); ch == 'e' || ch == 'E') {
    const size_t exponentStart = pos_;
    NextCh();
    // Called to move past the exponent; its value is unused because ReadDecimal works from the
    // text.
    ParseExponent();
    // The nearest double to the text; a suffix before the exponent is left out of it.
    const std::string_view exponent = text_.substr(exponentStart, pos_ - exponentStart);
    // `5Le3` is read as "5e3", which gives 5000.
    const double magnitude = suffix ? ReadDecimal(std::string(digits) + std::string(exponent))
                                    : ReadDecimal(text_.substr(start, pos_ - start));
    value_ = sign < 0 ? -magnitude : magnitude;
    return Token::Double;
  }
  if (fraction) {
    const double magnitude = ReadDecimal(text_.substr(start, pos_ - start));
    value_ = sign < 0 ? -magnitude : magnitude;
    return Token::Double;
  }

  // The whole part never wraps: up to 64 bits it is exact, beyond that a double.
  uint64_t whole = 0;
  const bool exact = std::from_chars(digits.data(), digits.data() + digits.size(), whole).ec == std::errc();
  if (exact && sign > 0 && whole <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
    value_ = static_cast<int32_t>(whole);
    return Token::Int;
  }
  // The negative side reaches one further: -2147483648 is an Int, while 2147483648 is a Long. The
  // negation is done in 64 bits because 2^31 does not fit in 32.
  if (exact && sign < 0 && whole <= uint64_t{1} << 31) {
    value_ = static_cast<int32_t>(-static_cast<int64_t>(whole));
    return Token::Int;
  }
  if (exact && sign > 0 && whole <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    value_ = static_cast<int64_t>(whole);
    return Token::Long;
  }
  if (exact && sign < 0 && whole <= uint64_t{1} << 63) {
    value_ = static_cast<int64_t>(0 - whole);  // two's complement of the magnitude, done unsigned
    return Token::Long;
  }
  // Reached by digits beyond 64 bits and by values that fit unsigned but not signed, such as
  // 9223372036854775808.
  const double magnitude = ReadDecimal(digits);
  value_ = sign < 0 ? -magnitude : magnitude;
  return Token::Double;
}

// Expects text without a sign. from_chars leaves `value` alone when out of range and does not tell
// which side was passed, so the rest works that out. "1e400" has place 1 and exponent 400, sum
// 401, so infinity; "0.001e-400" has place -2, sum -402, so 0.
double ReadDecimal(std::string_view text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc::result_out_of_range) return value;
  // Beyond the doubles: infinity when the number is large, zero when it is small. Its size is the place of
  // its first significant digit, moved by the exponent.
  int64_t place = 0;
  size_t i = 0;
  while (i < text.size() && text[i] == '0') ++i;
  const size_t firstWhole = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  place = static_cast<int64_t>(i - firstWhole);
  if (i < text.size() && text[i] == '.') {
    ++i;
    // Zeros after the point count only when no significant whole digit came before them.
    if (place == 0) {
      while (i < text.size() && text[i] == '0') {
        ++i;
        --place;
      }
    }
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  }
  int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
      exponent = std::min<int64_t>(exponent * 10 + (text[i] - '0'), 100000);
    if (negative) exponent = -exponent;
  }
  return place + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

// Extends the last taken byte by its continuation bytes, so that a message shows a whole character
// and not its first byte.
std::string BaseLexer::CurrentCharText() const {
  if (pos_ == 0 || pos_ > text_.size()) return std::string(1, static_cast<char>(curCh_));
  size_t end = pos_;
  while (end < text_.size() && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) ++end;
  return std::string(text_.substr(pos_ - 1, end - pos_ + 1));
}

}  // namespace quillon
