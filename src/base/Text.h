#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Numbers.h"

// Locale-free text: what a value prints as never depends on the machine's language settings.

namespace quillon {

/// A string where null and empty mean different things, so the type says which one may occur.
using NullableString = std::optional<std::string>;

/// Appends "True" or "False".
void AppendText(std::string& out, bool value);
/// Appends the shortest text that reads back as the same float; "NaN", "Infinity" or "-Infinity" when
/// not finite. Kept apart from the double overload so that 0.1f prints as "0.1".
void AppendText(std::string& out, float value);
/// Appends the shortest text that reads back as the same double; "NaN", "Infinity" or "-Infinity" when
/// not finite.
void AppendText(std::string& out, double value);
/// Appends the character itself, not its code.
void AppendText(std::string& out, char value);
/// Appends the text unchanged.
void AppendText(std::string& out, std::string_view value);
/// Appends a C string; without this overload a pointer would print as a bool.
void AppendText(std::string& out, const char* value);
/// Pointers have no text; this catches them before they convert to bool.
void AppendText(std::string& out, const void* value) = delete;

namespace detail {
void AppendSigned(std::string& out, std::int64_t value);
void AppendUnsigned(std::string& out, std::uint64_t value);
}  // namespace detail

/// Appends an integer in decimal.
template <ArithmeticInteger Int>
void AppendText(std::string& out, Int value) {
  if constexpr (std::is_signed_v<Int>) {
    detail::AppendSigned(out, value);
  } else {
    detail::AppendUnsigned(out, value);
  }
}

/// The text of any value that has an AppendText overload. Other folders extend the set by declaring
/// `void AppendText(std::string&, const TheirType&)` in their type's namespace.
template <class T>
std::string ToText(const T& value) {
  std::string out;
  AppendText(out, value);
  return out;
}

/// A composite format pattern fixed at compile time. The constructor only accepts constants, so text
/// from files, servers or scripts can never become a pattern.
class FormatPattern {
 public:
  /// Takes a string literal or other constant.
  consteval FormatPattern(const char* text) : text_(text) {}
  /// Takes a constant string view.
  consteval FormatPattern(std::string_view text) : text_(text) {}

  /// The pattern's characters.
  constexpr std::string_view Text() const { return text_; }

 private:
  std::string_view text_;
};

namespace detail {

/// One argument of Format with the type forgotten, so that the pattern parser is compiled once.
struct FormatArgument {
  const void* value;
  void (*append)(std::string& out, const void* value, std::string_view format);
};

void AppendFormattedSigned(std::string& out, std::int64_t value, int bytes, std::string_view format);
void AppendFormattedUnsigned(std::string& out, std::uint64_t value, std::string_view format);
void AppendFormattedReal(std::string& out, double value, bool singlePrecision, std::string_view format);
void RejectFormat(std::string_view format);
void FormatInto(std::string& out, std::string_view pattern, std::span<const FormatArgument> arguments);

template <class T>
void AppendFormatted(std::string& out, const void* erased, std::string_view format) {
  const T& value = *static_cast<const T*>(erased);
  if constexpr (ArithmeticInteger<T> && std::is_signed_v<T>) {
    AppendFormattedSigned(out, value, sizeof(T), format);
  } else if constexpr (ArithmeticInteger<T>) {
    AppendFormattedUnsigned(out, value, format);
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    AppendFormattedReal(out, value, std::is_same_v<T, float>, format);
  } else {
    // Only numbers take format strings; other types print one way.
    RejectFormat(format);
    AppendText(out, value);
  }
}

template <class T>
FormatArgument MakeFormatArgument(const T& value) {
  return {&value, &AppendFormatted<T>};
}

}  // namespace detail

/// Fills a composite pattern: "{0}" is the first argument, "{1,6}" right-aligns the second in 6 UTF-16
/// units, "{1,-6}" left-aligns it, and "{0:F2}" formats a number: F<n> fixed decimals, D<n> minimum
/// digits, X<n>/x<n> hexadecimal, N<n> fixed with thousands separators. F and N round the exact binary
/// value, ties to even, so 1.005 gives "1.00". "{{" and "}}" are literal braces. Throws FormatError on a
/// malformed pattern, a format that does not suit its argument, or an index past the arguments.
template <class... Args>
std::string Format(FormatPattern pattern, const Args&... args) {
  const std::array<detail::FormatArgument, sizeof...(Args)> arguments{detail::MakeFormatArgument(args)...};
  std::string out;
  detail::FormatInto(out, pattern.Text(), arguments);
  return out;
}

/// Whether two strings are equal when ASCII letters are compared without case; other bytes must match.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
/// A copy with ASCII capitals made small; other bytes, UTF-8 included, are unchanged.
std::string ToLowerAscii(std::string_view text);
/// A copy with ASCII small letters made capitals; other bytes, UTF-8 included, are unchanged.
std::string ToUpperAscii(std::string_view text);
/// The text without leading and trailing ASCII whitespace; a view into `text`.
std::string_view Trim(std::string_view text);
/// The parts between separators, empty ones included ("a,,b" gives three); views into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);
/// Whether all of `text` matches a pattern where "*" stands for any run of bytes and "?" for any one byte.
bool MatchesWildcard(std::string_view text, std::string_view pattern);

}  // namespace quillon
