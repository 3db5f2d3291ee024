/*
 * Compares two UTF-8 texts one code point at a time with case folded, and remembers the first case
 * difference as a tie-break. The tables are fixed ranges, so no locale is consulted.
 */
#include "data/Collation.h"

#include <cstdint>

namespace quillon {

namespace {

char32_t NextCodePoint(std::string_view text, size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  // The mask keeps the payload bits of the lead byte: 0xC3 0x89 gives 3, then 3 << 6 | 9 = 0xC9.
  char32_t codePoint = lead & (0x3F >> extra);
  for (int k = 0; k < extra && i < text.size(); ++k) {
    codePoint = codePoint << 6 | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return codePoint;
}

bool IsUpper(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3A9) ||
         (c >= 0x400 && c <= 0x42F);
}

char32_t Fold(char32_t c) {
  if (!IsUpper(c)) return c;
  if (c >= 0x400 && c < 0x410) return c + 0x50;
  return c + 0x20;
}

}  // namespace

int CollateText(std::string_view a, std::string_view b) {
  int caseOrder = 0;  // the first difference in case alone
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    const char32_t x = NextCodePoint(a, i);
    const char32_t y = NextCodePoint(b, j);
    const char32_t foldedX = Fold(x);
    const char32_t foldedY = Fold(y);
    if (foldedX != foldedY) return foldedX < foldedY ? -1 : 1;
    // A later letter still outranks case: "Ab" against "aC" is decided by b and c.
    if (caseOrder == 0 && x != y) caseOrder = IsUpper(x) ? 1 : -1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return caseOrder;
}

}  // namespace quillon
