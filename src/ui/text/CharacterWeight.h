#pragma once
/// How much room a player's text takes: ASCII letters, digits and brackets count one, the rest two.

#include <cstdint>
#include <string_view>

namespace quillon::CharacterWeight {

/// 1 for "0"-"9", "A"-"Z", "a"-"z", "[" and "]"; 2 for every other UTF-16 unit.
inline int32_t Of(char16_t unit) {
  const bool narrow = (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'Z') ||
                      (unit >= u'a' && unit <= u'z') || unit == u'[' || unit == u']';
  return narrow ? 1 : 2;
}

/// The sum over the units.
inline int32_t Total(std::u16string_view text) {
  int32_t total = 0;
  for (char16_t unit : text) total += Of(unit);
  return total;
}

/// How many leading units fit within `limit`; the count never ends between the two halves of a pair.
inline size_t FittingUnits(std::u16string_view text, int64_t limit) {
  int64_t total = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    total += Of(text[i]);
    if (total <= limit) continue;
    const bool insidePair =
        i > 0 && text[i] >= 0xDC00 && text[i] <= 0xDFFF && text[i - 1] >= 0xD800 && text[i - 1] <= 0xDBFF;
    return insidePair ? i - 1 : i;
  }
  return text.size();
}

}  // namespace quillon::CharacterWeight
