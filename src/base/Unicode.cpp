#include "base/Unicode.h"

#include <algorithm>
#include <limits>

namespace quillon {
namespace {

/// One code point read from UTF-8, or U+FFFD standing for `length` ill-formed bytes.
struct Decoded {
  char32_t codePoint;
  std::size_t length;
  bool valid;
};

/// Reads the code point at `pos`. Follows the well-formed byte table of the Unicode standard, so that
/// overlong forms, surrogates and values past U+10FFFF are rejected, and an ill-formed sequence consumes
/// only its maximal valid prefix (at least one byte): decoding resynchronises at the next possible start.
Decoded DecodeAt(std::string_view utf8, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(utf8[pos]);
  if (lead < 0x80) return {lead, 1, true};

  std::size_t continuations = 0;
  char32_t codePoint = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuations = 1;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuations = 2;
    codePoint = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // below is overlong
    if (lead == 0xED) high = 0x9F;  // above are surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuations = 3;
    codePoint = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // below is overlong
    if (lead == 0xF4) high = 0x8F;  // above is past U+10FFFF
  } else {
    return {kReplacementCharacter, 1, false};
  }

  std::size_t length = 1;
  for (std::size_t i = 0; i < continuations; ++i) {
    if (pos + length >= utf8.size()) return {kReplacementCharacter, length, false};
    const auto next = static_cast<unsigned char>(utf8[pos + length]);
    if (next < low || next > high) return {kReplacementCharacter, length, false};
    codePoint = (codePoint << 6) | (next & 0x3F);
    low = 0x80;
    high = 0xBF;
    ++length;
  }
  return {codePoint, length, true};
}

/// Calls `visit(decoded)` for each code point of the text, in order.
template <class Visit>
void ForEachCodePoint(std::string_view utf8, Visit&& visit) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Decoded decoded = DecodeAt(utf8, pos);
    visit(decoded);
    pos += decoded.length;
  }
}

std::size_t Utf16UnitsOf(char32_t codePoint) { return codePoint >= 0x10000 ? 2 : 1; }

void AppendUtf16(std::u16string& out, char32_t codePoint) {
  if (codePoint < 0x10000) {
    out += static_cast<char16_t>(codePoint);
  } else {
    const char32_t offset = codePoint - 0x10000;
    out += static_cast<char16_t>(0xD800 + (offset >> 10));
    out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
  }
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

bool IsValidUtf8(std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Decoded decoded = DecodeAt(utf8, pos);
    if (!decoded.valid) return false;
    pos += decoded.length;
  }
  return true;
}

std::u16string ToUtf16(std::string_view utf8) {
  std::u16string out;
  ToUtf16(utf8, out);
  return out;
}

void ToUtf16(std::string_view utf8, std::u16string& out) {
  out.clear();
  out.reserve(utf8.size());
  ForEachCodePoint(utf8, [&](const Decoded& decoded) { AppendUtf16(out, decoded.codePoint); });
}

std::u16string Utf16Units(std::string_view bytes, bool bigEndian) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    const auto first = static_cast<unsigned char>(bytes[2 * i]);
    const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    units[i] = static_cast<char16_t>(bigEndian ? (first << 8 | second) : (second << 8 | first));
  }
  return units;
}

std::string ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
      AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      AppendUtf8(out, kReplacementCharacter);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  ForEachCodePoint(utf8, [&](const Decoded& decoded) { units += Utf16UnitsOf(decoded.codePoint); });
  return units;
}

std::string Utf16Substring(std::string_view utf8, std::size_t start, std::size_t count) {
  const std::size_t end = start + std::min(count, std::numeric_limits<std::size_t>::max() - start);
  std::string out;
  std::size_t unit = 0;
  for (std::size_t pos = 0; pos < utf8.size() && unit < end;) {
    const Decoded decoded = DecodeAt(utf8, pos);
    const std::size_t first = unit;
    const std::size_t last = unit + Utf16UnitsOf(decoded.codePoint);
    if (last > start) {
      const bool whole = first >= start && last <= end;
      AppendUtf8(out, whole ? decoded.codePoint : kReplacementCharacter);
    }
    unit = last;
    pos += decoded.length;
  }
  return out;
}

}  // namespace quillon
