/*
 * Tests and joins strings, and reads zero-terminated byte buffers as text that is valid UTF-8.
 */
#include "core/tools/StringExtension.h"

#include <algorithm>

#include "base/Unicode.h"

namespace quillon::StringExtension {

bool IsAscii(std::string_view str) {
  // Plain char may be signed, and a byte such as 0xC3 would then be negative and pass the test
  // without the cast.
  return std::all_of(str.begin(), str.end(), [](char c) { return static_cast<unsigned char>(c) < 128; });
}

std::string Join(std::string_view, std::span<const std::string> values) {
  std::string joined;
  for (const std::string& value : values) joined += value;
  return joined;
}

int32_t GetCStrLength(std::span<const uint8_t> bytes) {
  const auto zero = std::find(bytes.begin(), bytes.end(), uint8_t{0});
  return static_cast<int32_t>(zero - bytes.begin());
}

// The text is a copy, so the buffer may go away afterwards.
std::string FromUtf8CStr(std::span<const uint8_t> bytes) {
  std::string text(reinterpret_cast<const char*>(bytes.data()), static_cast<size_t>(GetCStrLength(bytes)));
  // Decoding never fails: each ill-formed run reads as U+FFFD, as everywhere else text is decoded.
  return IsValidUtf8(text) ? text : ToUtf8(ToUtf16(text));
}

}  // namespace quillon::StringExtension
