#include "data/json/JsonDirectReader.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "data/json/JsonFields.h"
#include "data/reader/BaseLexer.h"
#include "data/reader/BaseParser.h"

namespace quillon::detail {

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool IsWordChar(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || IsDigit(ch) || ch == '_';
}

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

void AppendUtf8(std::string& out, uint32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

/// An integer as the readers keep it: Int when it fits 32 bits, Long when it fits 64.
JsonSlot IntegerSlot(bool negative, uint64_t magnitude) {
  if (!negative && magnitude <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
    return JsonSlot::Int(static_cast<int32_t>(magnitude));
  if (negative && magnitude <= uint64_t{1} << 31)
    return JsonSlot::Int(static_cast<int32_t>(-static_cast<int64_t>(magnitude)));
  if (!negative) return JsonSlot::Long(static_cast<int64_t>(magnitude));
  return JsonSlot::Long(static_cast<int64_t>(0 - magnitude));  // two's complement of the magnitude
}

}  // namespace

std::optional<Ref<JsonData>> JsonDirectReader::Read() {
  try {
    const int first = SkipSpace();
    if (strict_) {
      JsonSlot value = Value(first);
      SkipSpace();
      if (at_ != end_) Fail();
      return value.Node();
    }
    if (first != '{' && first != '[') Fail();
    ++at_;
    return first == '{' ? Object() : Array();
  } catch (const GiveUp&) {
  }
  return std::nullopt;
}

int JsonDirectReader::SkipSpace() {
  for (; at_ < end_; ++at_) {
    switch (*at_) {
      case ' ':
      case '\t':
      case '\r':
      case '\n':
        continue;
      case '\b':
        if (strict_) Fail();
        continue;
      case '\\':
        // A remark to the end of the line.
        if (strict_) Fail();
        while (at_ + 1 < end_ && at_[1] != '\n') {
          if (at_[1] == '\0') Fail();
          ++at_;
        }
        continue;
      default:
        return static_cast<unsigned char>(*at_);
    }
  }
  return 0;
}

JsonSlot JsonDirectReader::Value(int first) {
  switch (first) {
    case '{':
      ++at_;
      return Object();
    case '[':
      ++at_;
      return Array();
    case '"':
      ++at_;
      return JsonSlot::String(String('"'));
    case '\'':
      if (strict_) Fail();
      ++at_;
      return JsonSlot::String(String('\''));
    case 'n':
      Keyword("null");
      return nullptr;
    case 't':
      Keyword("true");
      return JsonSlot::Boolean(true);
    case 'f':
      Keyword("false");
      return JsonSlot::Boolean(false);
    case '-':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
      return strict_ ? StrictNumber() : Number(first);
    default:
      Fail();
  }
}

void JsonDirectReader::Keyword(std::string_view word) {
  if (static_cast<size_t>(end_ - at_) < word.size() || std::memcmp(at_, word.data(), word.size()) != 0)
    Fail();
  at_ += word.size();
  if (at_ < end_ && IsWordChar(*at_)) Fail();  // a longer word, which no value is
}

Ref<JsonData> JsonDirectReader::Object() {
  if (++depth_ > BaseParser::kMaxDepth) Fail();
  const size_t start = fieldStack_.size();
  for (int ch = SkipSpace(); ch != '}';) {
    JsonKey key = Key(ch);
    if (SkipSpace() != ':') Fail();
    ++at_;
    JsonSlot value = Value(SkipSpace());
    fieldStack_.push_back(JsonField{std::move(key), std::move(value)});
    ch = SkipSpace();
    if (ch == '}') break;
    if (ch != ',') Fail();
    ++at_;
    ch = SkipSpace();
    if (ch == '}' && strict_) Fail();
  }
  ++at_;
  --depth_;
  // A key given twice keeps the place of its first field and the value of its last.
  auto fields = MakeRef<JsonFields>();
  fields->Reserve(fieldStack_.size() - start);
  for (size_t i = start; i < fieldStack_.size(); ++i)
    fields->Set(std::move(fieldStack_[i].key), std::move(fieldStack_[i].value));
  fieldStack_.resize(start);
  auto table = MakeRef<JsonData>();
  table->SetObject(std::move(fields));
  return table;
}

Ref<JsonData> JsonDirectReader::Array() {
  if (++depth_ > BaseParser::kMaxDepth) Fail();
  const size_t start = elementStack_.size();
  for (int ch = SkipSpace(); ch != ']';) {
    JsonSlot element = Value(ch);
    elementStack_.push_back(std::move(element));
    ch = SkipSpace();
    if (ch == ']') break;
    if (ch != ',') Fail();
    ++at_;
    ch = SkipSpace();
    if (ch == ']' && strict_) Fail();
  }
  ++at_;
  --depth_;
  auto list = MakeRef<JsonList>();
  list->items.assign(std::make_move_iterator(elementStack_.begin() + static_cast<std::ptrdiff_t>(start)),
                     std::make_move_iterator(elementStack_.end()));
  elementStack_.resize(start);
  auto array = MakeRef<JsonData>();
  array->SetArray(std::move(list));
  return array;
}

JsonKey JsonDirectReader::Key(int first) {
  if (first == '"') {
    ++at_;
    return SharedName(String('"'));
  }
  if (strict_) Fail();
  switch (first) {
    case '\'':
      ++at_;
      return SharedName(String('\''));
    case 't':
      Keyword("true");
      return JsonKey(true);
    case 'f':
      Keyword("false");
      return JsonKey(false);
    default:
      break;
  }
  if (first != '-' && !IsDigit(static_cast<char>(first))) Fail();
  const JsonSlot number = Number(first);
  if (number.Kind() == JsonType::Int) return JsonKey(number.InnerInt());
  if (number.Kind() == JsonType::Long) return JsonKey(number.InnerLong());
  Fail();
}

JsonKey JsonDirectReader::SharedName(std::string_view name) {
  // A small cache by a cheap hash: documents repeat a few names many times. A clash only costs a copy.
  uint32_t hash = static_cast<uint32_t>(name.size());
  for (const char ch : name) hash = hash * 31 + static_cast<unsigned char>(ch);
  std::optional<JsonKey>& cached = names_[(hash ^ (hash >> 8)) % names_.size()];
  if (!cached || *cached->AsString() != name) cached.emplace(name);
  return *cached;
}

std::string_view JsonDirectReader::String(char quote) {
  const char* start = at_;
  auto ordinary = [quote](char ch) {
    return ch != quote && ch != '\\' && static_cast<unsigned char>(ch) >= 0x20;
  };
  while (at_ < end_ && ordinary(*at_)) ++at_;
  if (at_ == end_) Fail();
  if (*at_ == quote) return std::string_view(start, static_cast<size_t>(at_++ - start));
  scratch_.assign(start, at_);
  for (;;) {
    if (at_ == end_) Fail();
    const char ch = *at_++;
    if (ch == quote) return scratch_;
    if (ch == '\\') {
      Escape();
    } else if (!ordinary(ch)) {
      // A control character: the relaxed text keeps it, the standard refuses it; NUL ends no string.
      if (ch == '\0' || strict_) Fail();
      scratch_.push_back(ch);
    } else {
      const char* run = at_ - 1;
      while (at_ < end_ && ordinary(*at_)) ++at_;
      scratch_.append(run, at_);
    }
  }
}

uint32_t JsonDirectReader::HexUnit() {
  if (end_ - at_ < 4) Fail();
  uint32_t unit = 0;
  for (int i = 0; i < 4; ++i) {
    const int digit = HexDigit(*at_++);
    if (digit < 0) Fail();
    unit = unit * 16 + static_cast<uint32_t>(digit);
  }
  return unit;
}

void JsonDirectReader::Escape() {
  if (at_ == end_) Fail();
  const char ch = *at_++;
  switch (ch) {
    case '"':
    case '\\':
    case '/':
      scratch_.push_back(ch);
      return;
    case 'b':
      scratch_.push_back('\b');
      return;
    case 'f':
      scratch_.push_back('\f');
      return;
    case 'n':
      scratch_.push_back('\n');
      return;
    case 'r':
      scratch_.push_back('\r');
      return;
    case 't':
      scratch_.push_back('\t');
      return;
    case 'u': {
      const uint32_t unit = HexUnit();
      if (unit >= 0xD800 && unit < 0xDC00) {
        if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') Fail();
        at_ += 2;
        const uint32_t low = HexUnit();
        if (low < 0xDC00 || low >= 0xE000) Fail();
        AppendUtf8(scratch_, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        return;
      }
      if (unit >= 0xDC00 && unit < 0xE000) Fail();
      AppendUtf8(scratch_, unit);
      return;
    }
    default:
      // Relaxed text: any other character stands for itself, the quote too; "\x" is left to the token road.
      if (strict_ || ch == 'x' || ch == '\0') Fail();
      scratch_.push_back(ch);
      return;
  }
}

JsonSlot JsonDirectReader::Number(int first) {
  const bool negative = first == '-';
  if (negative) ++at_;
  const char* digits = at_;
  if (at_ == end_ || !IsDigit(*at_)) Fail();
  if (*at_ == '0' && end_ - at_ > 1 && (at_[1] == 'x' || at_[1] == 'X')) Fail();  // hexadecimal
  uint64_t magnitude = 0;
  while (at_ < end_ && IsDigit(*at_)) magnitude = magnitude * 10 + static_cast<uint64_t>(*at_++ - '0');
  const char* digitsEnd = at_;

  bool fraction = false;  // a fraction with a digit other than 0
  bool exponent = false;
  if (at_ < end_ && *at_ == '.') {
    for (++at_; at_ < end_ && IsDigit(*at_); ++at_) fraction = fraction || *at_ != '0';
  } else if (at_ < end_ && (*at_ == 'L' || *at_ == 'U' || *at_ == 'l' || *at_ == 'u')) {
    ++at_;
    if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) Fail();
  }
  if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
    exponent = true;
    ++at_;
    if (at_ < end_ && (*at_ == '+' || *at_ == '-')) ++at_;
    while (at_ < end_ && IsDigit(*at_)) ++at_;
  }
  if (exponent || fraction) {
    const double value = ReadDecimal(std::string_view(digits, static_cast<size_t>(at_ - digits)));
    return JsonSlot::Double(negative ? -value : value);
  }
  // The whole part never wraps: up to 64 bits it is exact, beyond that a double.
  const size_t count = static_cast<size_t>(digitsEnd - digits);
  if (count > 19 && std::from_chars(digits, digitsEnd, magnitude).ec != std::errc()) {
    const double value = ReadDecimal(std::string_view(digits, count));
    return JsonSlot::Double(negative ? -value : value);
  }
  if (magnitude >
      (negative ? uint64_t{1} << 63 : static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))) {
    const double value = static_cast<double>(magnitude);  // exact up to 64 bits, rounded once here
    return JsonSlot::Double(negative ? -value : value);
  }
  return IntegerSlot(negative, magnitude);
}

JsonSlot JsonDirectReader::StrictNumber() {
  // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
  const char* start = at_;
  const bool negative = *at_ == '-';
  if (negative) ++at_;
  if (at_ == end_ || !IsDigit(*at_)) Fail();
  uint64_t magnitude = 0;
  if (*at_ == '0') {
    ++at_;
  } else {
    while (at_ < end_ && IsDigit(*at_)) magnitude = magnitude * 10 + static_cast<uint64_t>(*at_++ - '0');
  }
  const size_t count = static_cast<size_t>(at_ - start) - (negative ? 1 : 0);
  bool integral = true;
  auto digitsFollow = [this] {
    if (at_ == end_ || !IsDigit(*at_)) Fail();
    while (at_ < end_ && IsDigit(*at_)) ++at_;
  };
  if (at_ < end_ && *at_ == '.') {
    ++at_;
    digitsFollow();
    integral = false;
  }
  if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
    ++at_;
    if (at_ < end_ && (*at_ == '+' || *at_ == '-')) ++at_;
    digitsFollow();
    integral = false;
  }
  if (at_ < end_ && (IsDigit(*at_) || *at_ == '.')) Fail();
  if (integral && count <= 18) return IntegerSlot(negative, magnitude);
  if (integral) {
    int64_t whole = 0;
    if (std::from_chars(start, at_, whole).ec == std::errc()) {
      return IntegerSlot(negative,
                         negative ? 0 - static_cast<uint64_t>(whole) : static_cast<uint64_t>(whole));
    }
  }
  double value = 0;
  if (std::from_chars(start, at_, value).ec != std::errc()) Fail();  // out of range: the token road says so
  return JsonSlot::Double(value);
}

}  // namespace quillon::detail
