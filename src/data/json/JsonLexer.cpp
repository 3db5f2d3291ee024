#include "data/json/JsonLexer.h"

#include <charconv>
#include <limits>

#include "base/Unicode.h"

namespace quillon {

JsonLexer::JsonLexer(std::string text, std::string fileName, JsonSyntax syntax)
    : BaseLexer(std::move(text), std::move(fileName)), syntax_(syntax) {
  Configure();
}

JsonLexer::JsonLexer(std::string_view text, std::string fileName, JsonSyntax syntax)
    : BaseLexer(text, std::move(fileName)), syntax_(syntax) {
  Configure();
}

void JsonLexer::Configure() {
  keywords_ = {{"null", Token::Nil}, {"true", Token::True}, {"false", Token::False}};
  rejectControlInStrings_ = syntax_ == JsonSyntax::Strict;
  viewStrings_ = true;
}

Token JsonLexer::Lex() {
  for (;;) {
    const int ch = NextCh();
    switch (ch) {
      case 0:
        // Standard text ends where its bytes do; a NUL byte is not white space, whatever follows it.
        if (syntax_ == JsonSyntax::Strict && !Ended()) ThrowException("unsupported token: \\u0000");
        return Token::None;
      case ' ':
      case '\t':
      case '\r':
        continue;
      case '\b':
        if (syntax_ == JsonSyntax::Strict) ThrowUnsupported();
        continue;
      case '\n':
        NewLine();
        continue;
      case '[':
        return Token::Array;
      case ']':
        return Token::ArrayEnd;
      case '{':
        return Token::Dict;
      case '}':
        return Token::DictEnd;
      case ',':
        return Token::Comma;
      case ':':
        return Token::Colon;
      case '"':
        ParseString('"');
        return Token::String;
      default:
        break;
    }
    return syntax_ == JsonSyntax::Strict ? LexStrict(ch) : LexRelaxed(ch);
  }
}

Token JsonLexer::LexRelaxed(int ch) {
  if (ch == '\\') {
    SkipComment();
    return Lex();
  }
  if (ch == '\'') {
    ParseString('\'');
    return Token::String;
  }
  if (ch == '-') {
    ExpectDigitAfterSign(NextCh());
    return ParseNumber(-1);
  }
  if (ch >= '0' && ch <= '9') return ParseNumber(1);
  if (ch >= 'a' && ch <= 'z') return ParseIdentifier();
  ThrowUnsupported();
}

Token JsonLexer::LexStrict(int ch) {
  if (ch == '-' || (ch >= '0' && ch <= '9')) return ParseStrictNumber(ch);
  if (ch >= 'a' && ch <= 'z') {
    const Token token = ParseIdentifier();
    if (token == Token::Identifier) ThrowException("unsupported token: " + std::get<std::string>(value_));
    return token;
  }
  ThrowUnsupported();
}

void JsonLexer::ThrowUnsupported() { ThrowException("unsupported token: " + CurrentCharText()); }

Token JsonLexer::ParseStrictNumber(int first) {
  // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
  std::string text(1, static_cast<char>(first));
  auto takeDigits = [&] {
    size_t count = 0;
    for (int ch = LookAhead(); ch >= '0' && ch <= '9'; ch = LookAhead(), ++count)
      text.push_back(static_cast<char>(NextCh()));
    return count;
  };
  int lead = first;
  if (first == '-') {
    lead = NextCh();
    if (lead < '0' || lead > '9') ThrowException("a sign must be followed by a digit");
    text.push_back(static_cast<char>(lead));
  }
  if (lead != '0') takeDigits();
  bool integral = true;
  if (LookAhead() == '.') {
    text.push_back(static_cast<char>(NextCh()));
    if (takeDigits() == 0) ThrowException("a decimal point must be followed by a digit");
    integral = false;
  }
  if (LookAhead() == 'e' || LookAhead() == 'E') {
    text.push_back(static_cast<char>(NextCh()));
    if (LookAhead() == '+' || LookAhead() == '-') text.push_back(static_cast<char>(NextCh()));
    if (takeDigits() == 0) ThrowException("an exponent must have digits");
    integral = false;
  }
  if (const int next = LookAhead(); (next >= '0' && next <= '9') || next == '.') {
    ThrowException("a number may not start with 0 and go on");
  }
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (integral) {
    int64_t whole = 0;
    if (std::from_chars(begin, end, whole).ec == std::errc()) {
      if (whole >= std::numeric_limits<int32_t>::min() && whole <= std::numeric_limits<int32_t>::max()) {
        value_ = static_cast<int32_t>(whole);
        return Token::Int;
      }
      value_ = whole;
      return Token::Long;
    }
  }
  double real = 0;
  const auto result = std::from_chars(begin, end, real);
  if (result.ec == std::errc::result_out_of_range) ThrowException("number out of range: " + text);
  value_ = real;
  return Token::Double;
}

bool JsonLexer::ReadHexUnit(uint32_t& unit, std::string& taken) {
  unit = 0;
  taken.clear();
  for (int i = 0; i < 4; ++i) {
    const int digit = HexCharToInt(LookAhead());
    if (digit < 0) return false;
    taken.push_back(static_cast<char>(NextCh()));
    unit = unit * 16 + static_cast<uint32_t>(digit);
  }
  return true;
}

void JsonLexer::AppendEscape(int ch, std::string& out) {
  if (syntax_ == JsonSyntax::Strict && ch != 'u' && ch != '"' && ch != '\\' && ch != '/' && ch != 'b' &&
      ch != 'f' && ch != 'n' && ch != 'r' && ch != 't') {
    ThrowException("Invalid string");
  }
  if (ch != 'u') {
    BaseLexer::AppendEscape(ch, out);
    return;
  }
  uint32_t unit = 0;
  std::string taken;
  if (!ReadHexUnit(unit, taken)) {
    // Not four digits: the "u" stands for itself, as it always has in these files.
    if (syntax_ == JsonSyntax::Strict) ThrowException("Invalid string");
    out.push_back('u');
    out += taken;
    return;
  }
  if (unit >= 0xD800 && unit < 0xDC00 && LookAhead() == '\\') {
    NextCh();
    const int next = NextCh();
    if (next != 'u') {
      AppendUtf8(out, 0xFFFD);
      AppendEscape(next, out);
      return;
    }
    uint32_t low = 0;
    if (!ReadHexUnit(low, taken)) {
      if (syntax_ == JsonSyntax::Strict) ThrowException("Invalid string");
      AppendUtf8(out, 0xFFFD);
      out.push_back('u');
      out += taken;
      return;
    }
    if (low >= 0xDC00 && low < 0xE000) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
      return;
    }
    AppendUtf8(out, 0xFFFD);
    unit = low;
  }
  AppendUtf8(out, unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit);
}

}  // namespace quillon
