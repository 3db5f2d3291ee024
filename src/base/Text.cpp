/*
 * Turns values into text without using the locale, fills composite patterns, and offers small
 * ASCII string helpers. A pattern passes through FormatInto to PatternFiller, which copies literal
 * text and hands each item's format to its argument's append function. For numbers that leads to
 * the AppendFormatted functions, which parse the format and write digits with std::to_chars; other
 * types go through RejectFormat. Results are appended to the caller's string, so text written
 * before a FormatError stays there.
 */
#include "base/Text.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "base/Error.h"
#include "base/Unicode.h"

namespace quillon {
namespace {

// Large enough for any double in fixed notation with the largest precision a pattern may ask for.
constexpr std::size_t kNumberBufferSize = 512;
// The largest double has 309 integer digits, so with a sign, a point and 99 decimals it takes 410
// characters. AppendToChars relies on the result fitting, so raising this limit means checking
// kNumberBufferSize again.
constexpr int kMaxPrecision = 99;
// Bounds that keep a pattern's numbers from asking for absurd allocations.
constexpr std::size_t kMaxIndex = 9999;
constexpr std::size_t kMaxWidth = 999999;

/// Appends NaN and the infinities as the system spells them; returns false for finite values.
bool AppendNonFinite(std::string& out, double value) {
  if (std::isnan(value)) {
    out += "NaN";
  } else if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
  } else {
    return false;
  }
  return true;
}

// The trailing arguments choose the std::to_chars overload: a value alone, a value with a base, or
// a value with a notation and precision. to_chars writes no terminator, so the length comes from
// the returned pointer.
template <class... ToCharsArgs>
void AppendToChars(std::string& out, ToCharsArgs... args) {
  char buffer[kNumberBufferSize];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, args...);
  out.append(buffer, result.ptr);
}

// Number formats: F<n>, D<n>, X<n>, x<n>, N<n>, and G or nothing for the shortest form.

enum class NumberStyle { Shortest, Fixed, Decimal, HexUpper, HexLower, Grouped };

struct NumberFormat {
  NumberStyle style = NumberStyle::Shortest;
  int precision = -1;  // -1 when the format names none
};

// Being noreturn, it lets StyleOf end without a value and keeps the integer-only cases of
// AppendFormattedReal from running on into Fixed.
[[noreturn]] void ThrowBadFormat(std::string_view format, std::string_view reason) {
  throw FormatError("format \"" + std::string(format) + "\" " + std::string(reason));
}

NumberStyle StyleOf(char letter, std::string_view format) {
  switch (letter) {
    case 'F':
    case 'f':
      return NumberStyle::Fixed;
    case 'D':
    case 'd':
      return NumberStyle::Decimal;
    case 'X':
      return NumberStyle::HexUpper;
    case 'x':
      return NumberStyle::HexLower;
    case 'N':
    case 'n':
      return NumberStyle::Grouped;
    case 'G':
    case 'g':
      return NumberStyle::Shortest;
    default:
      ThrowBadFormat(format, "is not a number format");
  }
}

// "F2" gives Fixed with 2, while "F" leaves -1 so that the caller can apply its own default. "F2x"
// fails because from_chars stops before the end, "F-1" because the result is negative, and "F100"
// because it passes the limit.
NumberFormat ParseNumberFormat(std::string_view format) {
  NumberFormat parsed;
  if (format.empty()) return parsed;
  parsed.style = StyleOf(format[0], format);
  const std::string_view digits = format.substr(1);
  if (digits.empty()) return parsed;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), parsed.precision);
  if (result.ec != std::errc{} || result.ptr != digits.data() + digits.size() || parsed.precision < 0 ||
      parsed.precision > kMaxPrecision) {
    ThrowBadFormat(format, "has a bad precision");
  }
  if (parsed.style == NumberStyle::Shortest) ThrowBadFormat(format, "takes no precision");
  return parsed;
}

int PrecisionOr(const NumberFormat& format, int fallback) {
  return format.precision < 0 ? fallback : format.precision;
}

/// Inserts ',' between groups of three digits in the integer part that starts at `digitsStart`.
void GroupThousands(std::string& out, std::size_t digitsStart) {
  // Works from right to left, so an insertion never shifts a position still to be visited. For
  // "1234567.00" the integer part ends at 7, and commas go in at 4 and then 1, giving
  // "1,234,567.00". `digitsStart` must lie past any minus sign, or "-123" would become "-,123".
  std::size_t digitsEnd = out.find('.', digitsStart);
  if (digitsEnd == std::string::npos) digitsEnd = out.size();
  for (std::size_t at = digitsEnd; at > digitsStart + 3; at -= 3) out.insert(at - 3, 1, ',');
}

/// Appends `count` zeros, or none when it is not positive (a number already longer than its minimum).
void AppendZeros(std::string& out, int count) {
  // Without the test, a negative count would turn into a huge unsigned length.
  if (count > 0) out.append(static_cast<std::size_t>(count), '0');
}

/// Formats an integer given as sign and magnitude; `hexBits` is its two's complement form, in the
/// argument's own width, which is what X shows for negative values.
void AppendFormattedInteger(std::string& out, bool negative, std::uint64_t magnitude, std::uint64_t hexBits,
                            std::string_view formatText) {
  const NumberFormat format = ParseNumberFormat(formatText);
  if (format.style == NumberStyle::HexUpper || format.style == NumberStyle::HexLower) {
    std::string hex;
    AppendToChars(hex, hexBits, 16);
    if (format.style == NumberStyle::HexUpper) hex = ToUpperAscii(hex);
    // Hex carries no minus sign: an 8-bit -1 arrives as 0xFF and gives "FF", or "00FF" with X4.
    AppendZeros(out, PrecisionOr(format, 0) - static_cast<int>(hex.size()));
    out += hex;
    return;
  }
  // The sign goes in before the padding and before digitsStart is taken, so -5 with D3 becomes
  // "-005" and grouping never counts the minus as a digit.
  if (negative) out += '-';
  const std::size_t digitsStart = out.size();
  std::string digits;
  AppendToChars(digits, magnitude);
  if (format.style == NumberStyle::Decimal)
    AppendZeros(out, PrecisionOr(format, 0) - static_cast<int>(digits.size()));
  out += digits;
  // An integer's decimals are plain zeros: 1234 with N gives "1,234.00", and N0 leaves out the
  // point as well.
  if (format.style == NumberStyle::Fixed || format.style == NumberStyle::Grouped) {
    const int decimals = PrecisionOr(format, 2);
    if (decimals > 0) out += '.';
    AppendZeros(out, decimals);
  }
  if (format.style == NumberStyle::Grouped) GroupThousands(out, digitsStart);
}

/// Reads a pattern from left to right, copying text and filling in format items.
class PatternFiller {
 public:
  PatternFiller(std::string& out, std::string_view pattern, std::span<const detail::FormatArgument> arguments)
      : out_(out), pattern_(pattern), arguments_(arguments) {}

  void Fill() {
    while (pos_ < pattern_.size()) {
      const std::size_t brace = pattern_.find_first_of("{}", pos_);
      // When no brace is left, `brace` is npos and the oversized count is clamped by substr, so
      // this copies the whole rest of the pattern.
      out_.append(pattern_.substr(pos_, brace - pos_));
      if (brace == std::string_view::npos) return;
      pos_ = brace;
      // Doubled braces are tested before items, so "{{0}}" prints "{0}". For a brace at the very
      // end Peek returns '\0', which matches neither brace, and the error paths below take over.
      if (Peek(1) == pattern_[pos_]) {  // "{{" or "}}"
        out_ += pattern_[pos_];
        pos_ += 2;
      } else if (pattern_[pos_] == '{') {
        FillItem();
      } else {
        Fail("a '}' that closes nothing");
      }
    }
  }

 private:
  char Peek(std::size_t ahead) const {
    return pos_ + ahead < pattern_.size() ? pattern_[pos_ + ahead] : '\0';
  }

  [[noreturn]] void Fail(std::string_view reason) const {
    throw FormatError("bad pattern \"" + std::string(pattern_) + "\": " + std::string(reason) +
                      " at offset " + std::to_string(pos_));
  }

  std::size_t ReadNumber(std::size_t limit, std::string_view what) {
    const std::size_t start = pos_;
    std::size_t value = 0;
    while (Peek(0) >= '0' && Peek(0) <= '9') {
      value = value * 10 + static_cast<std::size_t>(Peek(0) - '0');
      // Checking after each digit keeps the value within ten times the limit plus nine, so the
      // multiplication cannot overflow however long the digit run is.
      if (value > limit) Fail(std::string(what) + " that is too large");
      ++pos_;
    }
    if (pos_ == start) Fail(std::string("a format item without ") + std::string(what));
    return value;
  }

  // "{index[,width][:format]}"
  void FillItem() {
    ++pos_;
    const std::size_t index = ReadNumber(kMaxIndex, "an index");
    std::size_t width = 0;
    bool leftAlign = false;
    if (Peek(0) == ',') {
      ++pos_;
      if (Peek(0) == '-') {
        leftAlign = true;
        ++pos_;
      }
      width = ReadNumber(kMaxWidth, "a width");
    }
    std::string_view format;
    if (Peek(0) == ':') {
      ++pos_;
      // The format ends at the first brace of either kind, so it cannot contain one. With no brace
      // left, the end is clamped to the pattern's size and the check for '}' below reports the
      // unclosed item.
      const std::size_t end = std::min(pattern_.find_first_of("{}", pos_), pattern_.size());
      format = pattern_.substr(pos_, end - pos_);
      pos_ = end;
    }
    if (Peek(0) != '}') Fail("an unclosed format item");
    ++pos_;
    // Indexes start at 0, so with two arguments "{2}" is already refused.
    if (index >= arguments_.size()) {
      throw FormatError("pattern \"" + std::string(pattern_) + "\" refers to argument " +
                        std::to_string(index) + " of " + std::to_string(arguments_.size()));
    }
    AppendAligned(arguments_[index], format, width, leftAlign);
  }

  void AppendAligned(const detail::FormatArgument& argument, std::string_view format, std::size_t width,
                     bool leftAlign) {
    if (width == 0) {
      argument.append(out_, argument.value, format);
      return;
    }
    // Right alignment needs the length before anything is written, hence the separate string. An
    // item longer than the width gets no padding and is never cut.
    std::string item;
    argument.append(item, argument.value, format);
    const std::size_t length = Utf16Length(item);
    const std::size_t padding = width > length ? width - length : 0;
    if (!leftAlign) out_.append(padding, ' ');
    out_ += item;
    if (leftAlign) out_.append(padding, ' ');
  }

  std::string& out_;
  std::string_view pattern_;
  std::span<const detail::FormatArgument> arguments_;
  std::size_t pos_ = 0;
};

bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

void AppendText(std::string& out, bool value) { out += value ? "True" : "False"; }

void AppendText(std::string& out, float value) {
  if (!AppendNonFinite(out, value)) AppendToChars(out, value);
}

void AppendText(std::string& out, double value) {
  if (!AppendNonFinite(out, value)) AppendToChars(out, value);
}

void AppendText(std::string& out, char value) { out += value; }

void AppendText(std::string& out, std::string_view value) { out += value; }

void AppendText(std::string& out, const char* value) {
  // A null pointer appends nothing, just like an empty string.
  if (value != nullptr) out += value;
}

namespace detail {

void AppendSigned(std::string& out, std::int64_t value) { AppendToChars(out, value); }

void AppendUnsigned(std::string& out, std::uint64_t value) { AppendToChars(out, value); }

void AppendFormattedSigned(std::string& out, std::int64_t value, int bytes, std::string_view format) {
  const auto bits = static_cast<std::uint64_t>(value);
  // Negating in unsigned arithmetic keeps the minimum value's magnitude representable.
  const std::uint64_t magnitude = value < 0 ? 0 - bits : bits;
  // Sign extension fills the upper bits of a narrow negative value, and the mask removes them: a
  // two-byte -1 keeps 0xFFFF. Eight bytes are handled apart because shifting a 64-bit value by 64
  // is undefined.
  const std::uint64_t widthMask = bytes >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (bytes * 8)) - 1;
  AppendFormattedInteger(out, value < 0, magnitude, bits & widthMask, format);
}

void AppendFormattedUnsigned(std::string& out, std::uint64_t value, std::string_view format) {
  AppendFormattedInteger(out, false, value, value, format);
}

void AppendFormattedReal(std::string& out, double value, bool singlePrecision, std::string_view formatText) {
  const NumberFormat format = ParseNumberFormat(formatText);
  switch (format.style) {
    case NumberStyle::Shortest:
      // A float argument arrives widened; narrowing it back is exact and keeps its own shortest form.
      singlePrecision ? AppendText(out, static_cast<float>(value)) : AppendText(out, value);
      return;
    case NumberStyle::Decimal:
    case NumberStyle::HexUpper:
    case NumberStyle::HexLower:
      ThrowBadFormat(formatText, "needs an integer argument");
    case NumberStyle::Fixed:
    case NumberStyle::Grouped:
      break;
  }
  // Must come before grouping, which would otherwise put commas into "Infinity". The format has
  // been checked by now, so NaN with D2 still throws.
  if (AppendNonFinite(out, value)) return;
  // Taken before the number is appended. signbit is used because to_chars also writes a minus for
  // negative zero, which `value < 0` would miss.
  const std::size_t digitsStart = out.size() + (std::signbit(value) ? 1 : 0);
  AppendToChars(out, value, std::chars_format::fixed, PrecisionOr(format, 2));
  if (format.style == NumberStyle::Grouped) GroupThousands(out, digitsStart);
}

void RejectFormat(std::string_view format) {
  if (!format.empty()) ThrowBadFormat(format, "applies only to numbers");
}

void FormatInto(std::string& out, std::string_view pattern, std::span<const FormatArgument> arguments) {
  PatternFiller(out, pattern, arguments).Fill();
}

}  // namespace detail

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ToLower(a[i]) != ToLower(b[i])) return false;
  }
  return true;
}

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToLower(c);
  return out;
}

std::string ToUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToUpper(c);
  return out;
}

std::string_view Trim(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsAsciiSpace(text[begin])) ++begin;
  while (end > begin && IsAsciiSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos;
       at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    // After a trailing separator this equals the text's size, which find and substr both accept,
    // so "a," gives "a" and an empty part. Empty text gives one empty part.
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

bool MatchesWildcard(std::string_view text, std::string_view pattern) {
  // On a mismatch, the last star takes one more byte and the match resumes after it.
  std::size_t t = 0, p = 0, starAt = std::string_view::npos, resumeAt = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++t;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = t;
    } else if (starAt != std::string_view::npos) {
      // With "aab" and "*ab", the star first takes nothing, "a" matches and "b" fails against the
      // second "a". resumeAt then moves to 1, the star covers the first "a", and "ab" matches the
      // rest.
      p = starAt + 1;
      t = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The text is used up here, so whatever remains of the pattern must be stars: "ab" matches "ab*"
  // but not "ab?".
  return p == pattern.size();
}

}  // namespace quillon
