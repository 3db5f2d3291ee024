#include "platform/engine/json/JsonReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "base/Text.h"
#include "base/Unicode.h"
#include "platform/engine/json/JsonError.h"

namespace quillon::engine {
namespace {

/// A recursive-descent reader over the whole text; `depth_` bounds the recursion.
class Reader {
 public:
  Reader(std::string_view text, std::string_view fileName) : text_(text), fileName_(fileName) {}

  JsonValue Document() {
    if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
    SkipSpace();
    JsonValue value = Value();
    SkipSpace();
    if (pos_ < text_.size()) Fail("unexpected text after the value");
    return value;
  }

 private:
  [[noreturn]] void Fail(std::string_view message) const { FailAt(pos_, message); }

  [[noreturn]] void FailAt(size_t at, std::string_view message) const {
    int line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < at && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    }
    int column = 1;
    for (size_t i = lineStart; i < at && i < text_.size(); ++i) {
      if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++column;  // count characters, not bytes
    }
    std::string where = fileName_.empty() ? std::string() : std::string(fileName_) + ":";
    throw JsonError(where + ToText(line) + ":" + ToText(column) + ": " + std::string(message));
  }

  /// A missing token: at the end of the text, the text is what is wrong.
  [[noreturn]] void FailExpected(std::string_view message) const {
    Fail(AtEnd() ? "unexpected end of text" : message);
  }

  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

  void SkipSpace() {
    while (!AtEnd()) {
      const char c = text_[pos_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
      ++pos_;
    }
  }

  void Expect(char c, std::string_view message) {
    if (Peek() != c) FailExpected(message);
    ++pos_;
  }

  JsonValue Value() {
    if (AtEnd()) Fail("unexpected end of text");
    switch (Peek()) {
      case '{':
        return Nested([this] { return ObjectValue(); });
      case '[':
        return Nested([this] { return ArrayValue(); });
      case '"':
        return JsonValue(StringValue());
      case 't':
        return Word("true", JsonValue(true));
      case 'f':
        return Word("false", JsonValue(false));
      case 'n':
        return Word("null", JsonValue());
      default:
        if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) return NumberValue();
        Fail("unexpected character");
    }
  }

  template <class Read>
  JsonValue Nested(Read read) {
    if (++depth_ > kJsonMaxDepth) Fail("nested deeper than " + ToText(kJsonMaxDepth) + " levels");
    JsonValue value = read();
    --depth_;
    return value;
  }

  JsonValue Word(std::string_view word, JsonValue value) {
    if (text_.substr(pos_, word.size()) != word) Fail("unexpected character");
    pos_ += word.size();
    return value;
  }

  JsonValue ObjectValue() {
    ++pos_;  // '{'
    JsonValue::Object members;
    SkipSpace();
    if (Peek() == '}') {
      ++pos_;
      return JsonValue(std::move(members));
    }
    while (true) {
      SkipSpace();
      if (Peek() != '"') FailExpected("expected a key in quotes");
      const size_t keyAt = pos_;
      std::string key = StringValue();
      SkipSpace();
      Expect(':', "expected ':' after the key");
      SkipSpace();
      JsonValue member = Value();
      if (!members.try_emplace(key, std::move(member)).second) FailAt(keyAt, "duplicate key \"" + key + "\"");
      SkipSpace();
      if (Peek() == '}') {
        ++pos_;
        return JsonValue(std::move(members));
      }
      Expect(',', "expected ',' or '}' after a member");
    }
  }

  JsonValue ArrayValue() {
    ++pos_;  // '['
    JsonValue::Array elements;
    SkipSpace();
    if (Peek() == ']') {
      ++pos_;
      return JsonValue(std::move(elements));
    }
    while (true) {
      SkipSpace();
      elements.push_back(Value());
      SkipSpace();
      if (Peek() == ']') {
        ++pos_;
        return JsonValue(std::move(elements));
      }
      Expect(',', "expected ',' or ']' after an element");
    }
  }

  bool Digit() const { return Peek() >= '0' && Peek() <= '9'; }

  JsonValue NumberValue() {
    const size_t start = pos_;
    if (Peek() == '-') ++pos_;
    if (Peek() == '0') {
      ++pos_;
      if (Digit()) Fail("a number may not start with 0");
    } else if (Digit()) {
      while (Digit()) ++pos_;
    } else {
      Fail("expected a digit");
    }
    bool integral = true;
    if (Peek() == '.') {
      integral = false;
      ++pos_;
      if (!Digit()) Fail("expected a digit after '.'");
      while (Digit()) ++pos_;
    }
    if (Peek() == 'e' || Peek() == 'E') {
      integral = false;
      ++pos_;
      if (Peek() == '+' || Peek() == '-') ++pos_;
      if (!Digit()) Fail("expected a digit in the exponent");
      while (Digit()) ++pos_;
    }
    const std::string_view number = text_.substr(start, pos_ - start);
    // "-0" has no integer form that keeps its sign, so it stays a number.
    if (integral && number != "-0") {
      if (auto exact = Integer<int64_t>(number)) return JsonValue(*exact);
      if (auto exact = Integer<uint64_t>(number)) return JsonValue(*exact);
    }
    return Real(number, start);
  }

  template <class Int>
  static std::optional<Int> Integer(std::string_view number) {
    Int value{};
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec != std::errc() || result.ptr != number.data() + number.size()) return std::nullopt;
    return value;
  }

  JsonValue Real(std::string_view number, size_t start) {
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
      // Too small to tell from zero is zero; too large to hold is a fault in the file.
      if (DecimalOrder(number) > 0) FailAt(start, "number out of range");
      value = number.starts_with('-') ? -0.0 : 0.0;
    }
    return JsonValue(value);
  }

  /// Roughly the power of ten of a well-formed number: positive for magnitudes of 1 and above.
  static long DecimalOrder(std::string_view number) {
    const size_t e = number.find_first_of("eE");
    std::string_view mantissa = number.substr(0, e);
    long exponent = 0;
    if (e != std::string_view::npos) {
      std::string_view digits = number.substr(e + 1);
      const bool negative = digits.starts_with('-');
      if (digits.starts_with('-') || digits.starts_with('+')) digits.remove_prefix(1);
      for (char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 100000L);
      if (negative) exponent = -exponent;
    }
    if (mantissa.starts_with('-')) mantissa.remove_prefix(1);
    const size_t dot = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, dot);
    if (whole != "0") return exponent + static_cast<long>(whole.size());
    const std::string_view fraction = dot == std::string_view::npos ? "" : mantissa.substr(dot + 1);
    const size_t firstDigit = fraction.find_first_not_of('0');
    if (firstDigit == std::string_view::npos) return -1;  // zero itself
    return exponent - static_cast<long>(firstDigit);
  }

  std::string StringValue() {
    ++pos_;  // '"'
    std::string out;
    while (true) {
      if (AtEnd()) Fail("unterminated string");
      const unsigned char c = static_cast<unsigned char>(text_[pos_]);
      if (c == '"') {
        ++pos_;
        return out;
      }
      if (c == '\\') {
        Escape(out);
      } else if (c < 0x20) {
        Fail("control character in a string");
      } else if (c < 0x80) {
        out += static_cast<char>(c);
        ++pos_;
      } else {
        Utf8Sequence(out);
      }
    }
  }

  void Escape(std::string& out) {
    ++pos_;  // '\'
    const char c = Peek();
    ++pos_;
    switch (c) {
      case '"':
      case '\\':
      case '/':
        out += c;
        return;
      case 'b':
        out += '\b';
        return;
      case 'f':
        out += '\f';
        return;
      case 'n':
        out += '\n';
        return;
      case 'r':
        out += '\r';
        return;
      case 't':
        out += '\t';
        return;
      case 'u':
        AppendUtf8(out, CodePointEscape());
        return;
      default:
        FailAt(pos_ - 2, "unknown escape");
    }
  }

  char32_t CodePointEscape() {
    const size_t at = pos_ - 2;
    const char32_t unit = Hex4();
    if (unit >= 0xDC00 && unit <= 0xDFFF) FailAt(at, "unpaired surrogate");
    if (unit < 0xD800 || unit > 0xDBFF) return unit;
    if (text_.substr(pos_, 2) != "\\u") FailAt(at, "unpaired surrogate");
    pos_ += 2;
    const char32_t low = Hex4();
    if (low < 0xDC00 || low > 0xDFFF) FailAt(at, "unpaired surrogate");
    return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
  }

  char32_t Hex4() {
    char32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = Peek();
      int digit;
      if (c >= '0' && c <= '9') {
        digit = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        digit = c - 'A' + 10;
      } else {
        Fail("expected four hexadecimal digits");
      }
      value = value * 16 + static_cast<char32_t>(digit);
      ++pos_;
    }
    return value;
  }

  /// Copies one well-formed multi-byte UTF-8 character: no overlong forms, surrogates or values past
  /// U+10FFFF.
  void Utf8Sequence(std::string& out) {
    const auto byte = [this](size_t i) {
      return pos_ + i < text_.size() ? static_cast<unsigned char>(text_[pos_ + i]) : 0;
    };
    const unsigned char lead = byte(0);
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      Fail("invalid UTF-8");
    }
    if (byte(1) < low || byte(1) > high) Fail("invalid UTF-8");
    for (int i = 2; i < length; ++i) {
      if ((byte(i) & 0xC0) != 0x80) Fail("invalid UTF-8");
    }
    out.append(text_.substr(pos_, length));
    pos_ += length;
  }

  std::string_view text_;
  std::string_view fileName_;
  size_t pos_ = 0;
  int depth_ = 0;
};

}  // namespace

JsonValue ParseJson(std::string_view text, std::string_view fileName) {
  return Reader(text, fileName).Document();
}

}  // namespace quillon::engine
