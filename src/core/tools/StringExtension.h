#pragma once
/// String tests and joins, and zero-terminated UTF-8 buffers read as text.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::StringExtension {

/// True when every character is below 128, and for the empty string.
bool IsAscii(std::string_view str);
/// The values concatenated with nothing between them. The first argument is not used: scripts and callers
/// have always passed a separator here and got none, so the form is kept.
std::string Join(std::string_view str, std::span<const std::string> values);
/// The index of the first zero byte, or the length when there is none.
int32_t GetCStrLength(std::span<const uint8_t> bytes);
/// The text before the first zero byte, decoded as UTF-8; an ill-formed byte run becomes U+FFFD.
std::string FromUtf8CStr(std::span<const uint8_t> bytes);

}  // namespace quillon::StringExtension
