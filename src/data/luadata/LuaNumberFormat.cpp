/*
 * Reduces a decimal pattern to a least and a greatest number of decimals, by which Format rounds a
 * number and then trims its zeros.
 */
#include "data/luadata/LuaNumberFormat.h"

#include <charconv>
#include <cmath>

#include "base/Error.h"
#include "base/Text.h"

namespace quillon {

LuaNumberFormat::LuaNumberFormat(std::string_view pattern) {
  // 17 is the two characters of "0." plus 15 decimals, the count that the buffer in Format allows
  // for.
  if (!pattern.starts_with("0.") || pattern.size() > 17) throw ArgumentError("unsupported number pattern");
  const std::string_view decimals = pattern.substr(2);
  const size_t zeros = decimals.find_first_not_of('0');
  // "0.00##" gives 2 mandatory decimals of 4, so 1.5 is first written as 1.5000 and trimmed to
  // 1.50.
  const size_t mandatory = zeros == std::string_view::npos ? decimals.size() : zeros;
  if (decimals.find_first_not_of('#', mandatory) != std::string_view::npos) {
    throw ArgumentError("unsupported number pattern");
  }
  minDecimals_ = static_cast<int32_t>(mandatory);
  maxDecimals_ = static_cast<int32_t>(decimals.size());
}

std::string LuaNumberFormat::Format(double value) const {
  constexpr double kTwoTo63 = 9223372036854775808.0;
  // The range test guards the cast below, which is undefined for values int64_t cannot hold.
  if (std::fabs(value) < kTwoTo63 && std::trunc(value) == value) {
    return ToText(static_cast<int64_t>(value));  // -0.0 too gives "0"
  }
  char buffer[400];  // the widest finite double in fixed notation, with 15 decimals
  const auto result =
      std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, maxDecimals_);
  std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  const size_t point = text.find('.');
  if (point != std::string_view::npos) {
    const size_t keep = point + 1 + static_cast<size_t>(minDecimals_);
    while (text.size() > keep && text.back() == '0') text.remove_suffix(1);
    // With no mandatory decimals the point can be left over: 2.0000001 goes from 2.000000 to "2."
    // and then "2".
    if (text.back() == '.') text.remove_suffix(1);
  }
  // A tiny negative such as -0.0000001 rounds to -0.000000 and is trimmed to "-0".
  return std::string(text == "-0" ? std::string_view("0") : text);
}

}  // namespace quillon
