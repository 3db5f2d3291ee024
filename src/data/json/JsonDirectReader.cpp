/*
 * Reads JSON text in one pass over the bytes from at_ to end_ and builds the tree directly, in a
 * strict or a relaxed form chosen by strict_. Read takes the root, Value picks a reader by the
 * first byte, and Object and Array call Value again for what they hold. Each step starts at at_
 * and leaves it just past what it consumed. Nested containers share fieldStack_ and elementStack_,
 * each using the part above the size it found on entry. Input the reader does not take ends in
 * Fail, and Read answers GiveUp with an empty optional.
 */
#include "data/json/JsonDirectReader.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "base/Unicode.h"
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

/// An integer as the readers keep it: Int when it fits 32 bits, Long when it fits 64.
JsonSlot IntegerSlot(bool negative, uint64_t magnitude) {
  if (!negative && magnitude <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
    return JsonSlot::Int(static_cast<int32_t>(magnitude));
  // The negative range reaches one further: -2147483648 is still an Int. The sign is applied in 64
  // bits because 2^31 does not fit int32_t.
  if (negative && magnitude <= uint64_t{1} << 31)
    return JsonSlot::Int(static_cast<int32_t>(-static_cast<int64_t>(magnitude)));
  if (!negative) return JsonSlot::Long(static_cast<int64_t>(magnitude));
  return JsonSlot::Long(static_cast<int64_t>(0 - magnitude));  // two's complement of the magnitude
}

/// The decimal digits `mantissa` (of `digits` digits) times ten to `exponent`, when one correctly rounded
/// operation on exact doubles gives it: the mantissa below 2^53 and the power of ten at most 10^22. Those
/// are the nearest double to the text, as the slower general reading gives.
bool ExactDecimal(uint64_t mantissa, size_t digits, int64_t exponent, double& value) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  // Nineteen digits still fit in 64 bits, so the digit limit also turns away a mantissa that
  // wrapped while it was gathered.
  if (digits > 19 || mantissa > (uint64_t{1} << 53) || exponent < -22 || exponent > 22) return false;
  const double whole = static_cast<double>(mantissa);
  // 1.25 arrives as mantissa 125 and exponent -2 and gives 125 / 100. It divides because 0.01 has
  // no exact double, while 100 has.
  value = exponent < 0 ? whole / kPowers[-exponent] : whole * kPowers[exponent];
  return true;
}

/// The value of exponent digits after an "e" and its sign, bounded far past every double's range.
int64_t ExponentOf(const char* from, const char* to) {
  bool negative = false;
  if (from < to && (*from == '+' || *from == '-')) negative = *from++ == '-';
  int64_t exponent = 0;
  // The bound keeps a long run of digits from overflowing; an exponent that large is refused by
  // ExactDecimal, so the general reading decides the value.
  for (; from < to; ++from) exponent = std::min<int64_t>(exponent * 10 + (*from - '0'), 100000);
  return negative ? -exponent : exponent;
}

}  // namespace

// An empty optional means the reading gave up, which keeps it distinct from a root that is null.
// at_, depth_ and the stacks then stay as they were at the point of failure.
std::optional<Ref<JsonData>> JsonDirectReader::Read() {
  try {
    const int first = SkipSpace();
    if (strict_) {
      JsonSlot value = Value(first);
      SkipSpace();
      if (at_ != end_) Fail();
      return value.Node();
    }
    // Relaxed text must have a container as its root, and the reading ends at its closing bracket
    // without looking at what follows.
    if (first != '{' && first != '[') Fail();
    ++at_;
    return first == '{' ? Object() : Array();
  } catch (const GiveUp&) {
  }
  return std::nullopt;
}

int JsonDirectReader::SkipMoreSpace() {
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
  // 0 stands for the end of the text, but a NUL byte in it gives 0 as well, so Read compares at_
  // with end_ to tell them apart.
  return 0;
}

// The byte in first is the one at at_, not yet consumed. The end of the text arrives as 0 and is
// refused by the default case.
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
  // Fields are gathered on the shared stack above this mark. In {"a":1,"b":{"c":2}} the inner
  // object starts at 1, above "a", and cuts the stack back to 1 before "b" is pushed. A field is
  // therefore pushed only once its value is complete.
  const size_t start = fieldStack_.size();
  // The names' places in the cache, to tell that no key comes twice without comparing them.
  uint64_t places[4] = {0, 0, 0, 0};
  bool distinct = true;
  for (int ch = SkipSpace(); ch != '}';) {
    size_t place = 0;
    JsonKey key = Key(ch, place);
    // There is one bit for each of the 256 cache places: place 70 is bit 6 of word 1. A bit
    // already set means a repeated name or two names that clash, and a number or boolean key has
    // no place. In these cases the fields go through Set, which handles duplicates.
    if (place == kNoPlace || (places[place / 64] >> (place % 64) & 1) != 0) distinct = false;
    if (place != kNoPlace) places[place / 64] |= uint64_t{1} << (place % 64);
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
  for (size_t i = start; i < fieldStack_.size(); ++i) {
    if (distinct) {
      fields->AppendNew(std::move(fieldStack_[i].key), std::move(fieldStack_[i].value));
    } else {
      fields->Set(std::move(fieldStack_[i].key), std::move(fieldStack_[i].value));
    }
  }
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
    // The element is complete before it is pushed, because a nested array uses and cuts back the
    // same stack in the meantime.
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

// Strict text allows just double-quoted names. Relaxed text also takes single quotes, and true,
// false and integers as keys of their own kind; these last do not pass through SharedName and
// leave place at kNoPlace.
JsonKey JsonDirectReader::Key(int first, size_t& place) {
  place = kNoPlace;
  if (first == '"') {
    ++at_;
    return SharedName(String('"'), place);
  }
  if (strict_) Fail();
  switch (first) {
    case '\'':
      ++at_;
      return SharedName(String('\''), place);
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
  // The key follows the kind Number gives: 1.0 becomes the Int key 1, while 1.5 is a Double and
  // fails.
  const JsonSlot number = Number(first);
  if (number.Kind() == JsonType::Int) return JsonKey(number.InnerInt());
  if (number.Kind() == JsonType::Long) return JsonKey(number.InnerLong());
  Fail();
}

JsonKey JsonDirectReader::SharedName(std::string_view name, size_t& place) {
  // A small cache by a cheap hash of the length and the first and last bytes: documents repeat a few
  // names many times. A clash only costs a copy. Equal names always meet in the same place.
  const char* bytes = name.data();
  const size_t size = name.size();
  uint64_t head = 0;
  uint64_t tail = 0;
  // The two reads overlap in names shorter than 16 bytes, so all their bytes take part. Beyond 16
  // bytes the middle is left out, and equally long names that differ only there share a place.
  if (size >= 8) {
    std::memcpy(&head, bytes, 8);
    std::memcpy(&tail, bytes + size - 8, 8);
  } else if (size >= 4) {
    uint32_t first = 0;
    uint32_t last = 0;
    std::memcpy(&first, bytes, 4);
    std::memcpy(&last, bytes + size - 4, 4);
    head = first;
    tail = last;
  } else if (size > 0) {
    head = static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[size / 2]) << 8 |
           static_cast<unsigned char>(bytes[size - 1]) << 16;
  }
  const uint64_t hash = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ (size << 20);
  place = static_cast<size_t>((hash ^ (hash >> 29)) * 0x9E3779B97F4A7C15ull >> 56);
  std::optional<JsonKey>& cached = names_[place];
  // The full name is compared, so a clash replaces the cached key instead of returning another
  // name's.
  if (!cached || *cached->AsString() != name) cached.emplace(name);
  return *cached;
}

// Without escapes or control characters the result is a view into the text itself; otherwise it is
// a view of scratch_, which the next such string overwrites, so it must be used before then.
std::string_view JsonDirectReader::String(char quote) {
  const char* start = at_;
  auto ordinary = [quote](char ch) {
    // The cast matters where char is signed: the bytes of a UTF-8 sequence would be negative and
    // count as control characters.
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
        // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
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

// Reads the whole part, the fraction and the exponent, then picks the kind: 2.00 has no decimal
// other than 0 and becomes the Int 2, while 2.5 and 2e0 become Double.
JsonSlot JsonDirectReader::Number(int first) {
  const bool negative = first == '-';
  if (negative) ++at_;
  const char* digits = at_;
  if (at_ == end_ || !IsDigit(*at_)) Fail();
  if (*at_ == '0' && end_ - at_ > 1 && (at_[1] == 'x' || at_[1] == 'X')) Fail();  // hexadecimal
  uint64_t magnitude = 0;
  while (at_ < end_ && IsDigit(*at_)) magnitude = magnitude * 10 + static_cast<uint64_t>(*at_++ - '0');
  const char* digitsEnd = at_;
  const size_t count = static_cast<size_t>(digitsEnd - digits);

  bool fraction = false;  // a fraction with a digit other than 0
  uint64_t mantissa = magnitude;
  size_t places = 0;
  if (at_ < end_ && *at_ == '.') {
    for (++at_; at_ < end_ && IsDigit(*at_); ++at_, ++places) {
      fraction = fraction || *at_ != '0';
      mantissa = mantissa * 10 + static_cast<uint64_t>(*at_ - '0');
    }
  } else if (at_ < end_ && (*at_ == 'L' || *at_ == 'U' || *at_ == 'l' || *at_ == 'u')) {
    // The suffix is skipped and does not choose the kind: 5L is still an Int.
    ++at_;
    if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) Fail();
  }
  bool exponent = false;
  int64_t power = 0;
  if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
    exponent = true;
    const char* from = ++at_;
    if (at_ < end_ && (*at_ == '+' || *at_ == '-')) ++at_;
    while (at_ < end_ && IsDigit(*at_)) ++at_;
    power = ExponentOf(from, at_);
  }
  if (exponent || fraction) {
    double value = 0;
    if (!ExactDecimal(mantissa, count + places, power - static_cast<int64_t>(places), value))
      value = ReadDecimal(std::string_view(digits, static_cast<size_t>(at_ - digits)));
    return JsonSlot::Double(negative ? -value : value);
  }
  // The whole part never wraps: up to 64 bits it is exact, beyond that a double.
  if (count > 19 && std::from_chars(digits, digitsEnd, magnitude).ec != std::errc()) {
    const double value = ReadDecimal(std::string_view(digits, count));
    return JsonSlot::Double(negative ? -value : value);
  }
  // A negative number may have the magnitude 2^63, one more than a positive one:
  // -9223372036854775808 stays a Long and 9223372036854775808 becomes a Double.
  if (magnitude >
      (negative ? uint64_t{1} << 63 : static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))) {
    const double value = static_cast<double>(magnitude);  // exact up to 64 bits, rounded once here
    return JsonSlot::Double(negative ? -value : value);
  }
  return IntegerSlot(negative, magnitude);
}

// Unlike in Number, a fraction makes a Double even when its digits are all 0, so 2.0 is a Double
// here.
JsonSlot JsonDirectReader::StrictNumber() {
  // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
  const char* start = at_;
  const bool negative = *at_ == '-';
  if (negative) ++at_;
  if (at_ == end_ || !IsDigit(*at_)) Fail();
  uint64_t mantissa = 0;
  if (*at_ == '0') {
    ++at_;
  } else {
    while (at_ < end_ && IsDigit(*at_)) mantissa = mantissa * 10 + static_cast<uint64_t>(*at_++ - '0');
  }
  const size_t count = static_cast<size_t>(at_ - start) - (negative ? 1 : 0);
  if (at_ == end_ || (*at_ != '.' && *at_ != 'e' && *at_ != 'E')) {
    if (at_ < end_ && IsDigit(*at_)) Fail();  // a number may not start with 0 and go on
    // Eighteen digits stay below 10^18, so the mantissa has not wrapped and fits a Long. Longer
    // numbers are parsed again from the text, and one beyond the 64-bit range goes on to the
    // double reading below.
    if (count <= 18) return IntegerSlot(negative, mantissa);
    int64_t whole = 0;
    // For a negative result, 0 - whole restores the magnitude; it is unsigned arithmetic because
    // -2^63 has no positive int64_t.
    if (std::from_chars(start, at_, whole).ec == std::errc())
      return IntegerSlot(negative,
                         negative ? 0 - static_cast<uint64_t>(whole) : static_cast<uint64_t>(whole));
  }
  size_t places = 0;
  if (at_ < end_ && *at_ == '.') {
    ++at_;
    if (at_ == end_ || !IsDigit(*at_)) Fail();
    for (; at_ < end_ && IsDigit(*at_); ++at_, ++places)
      mantissa = mantissa * 10 + static_cast<uint64_t>(*at_ - '0');
  }
  int64_t power = 0;
  if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
    const char* from = ++at_;
    if (at_ < end_ && (*at_ == '+' || *at_ == '-')) ++at_;
    if (at_ == end_ || !IsDigit(*at_)) Fail();
    while (at_ < end_ && IsDigit(*at_)) ++at_;
    power = ExponentOf(from, at_);
  }
  if (at_ < end_ && (IsDigit(*at_) || *at_ == '.')) Fail();
  double value = 0;
  if (ExactDecimal(mantissa, count + places, power - static_cast<int64_t>(places), value))
    return JsonSlot::Double(negative ? -value : value);
  if (std::from_chars(start, at_, value).ec != std::errc()) Fail();  // out of range: the token road says so
  // Here from_chars read the sign along with the digits, so the value is not negated again.
  return JsonSlot::Double(value);
}

}  // namespace quillon::detail
