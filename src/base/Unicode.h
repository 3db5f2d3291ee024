#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text is UTF-8 throughout. Widget text, and any limit stated in UTF-16 units, counts those units, so
// these helpers measure and cut UTF-8 by them. None of them throws on bad input: each maximal ill-formed
// byte run reads as one U+FFFD, and so does an unpaired surrogate.

namespace quillon {

/// The replacement character that stands in for anything that cannot be decoded.
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

/// Appends a code point as UTF-8; the caller keeps it a scalar value (at most U+10FFFF, no surrogate).
void AppendUtf8(std::string& out, char32_t codePoint);
/// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view utf8);
/// UTF-8 to UTF-16; ill-formed input becomes U+FFFD.
std::u16string ToUtf16(std::string_view utf8);
/// The same into `out`, replacing what it held and keeping its storage.
void ToUtf16(std::string_view utf8, std::u16string& out);
/// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view utf16);
/// The whole UTF-16 units of bytes stored little- or big-endian; a last odd byte is left for the caller.
std::u16string Utf16Units(std::string_view bytes, bool bigEndian);
/// How many UTF-16 units the UTF-8 text takes once decoded.
std::size_t Utf16Length(std::string_view utf8);
/// The UTF-8 for UTF-16 units [start, start + count), clamped to the text. A surrogate pair cut in half
/// by either end gives U+FFFD for the half that is kept.
std::string Utf16Substring(std::string_view utf8, std::size_t start, std::size_t count);

}  // namespace quillon
