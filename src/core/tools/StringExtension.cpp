#include "core/tools/StringExtension.h"

#include <algorithm>

#include "base/Error.h"
#include "base/Unicode.h"

namespace quillon::StringExtension {

bool IsAscii(std::string_view str) {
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

std::string FromUtf8CStr(std::span<const uint8_t> bytes) {
  std::string text(reinterpret_cast<const char*>(bytes.data()), static_cast<size_t>(GetCStrLength(bytes)));
  if (!IsValidUtf8(text)) throw FormatError("the bytes are not UTF-8 text");
  return text;
}

}  // namespace quillon::StringExtension
