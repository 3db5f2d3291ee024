/*
 * Writes bytes as hexadecimal text through one helper, which takes the digit table that sets the
 * letter case.
 */
#include "core/tools/StringUtils.h"

namespace quillon::StringUtils {

namespace {
std::string ToHex(std::span<const uint8_t> bytes, const char* digits) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (uint8_t byte : bytes) {
    // High half first: 0xA5 gives digit 10, then digit 5.
    text.push_back(digits[byte >> 4]);
    text.push_back(digits[byte & 0x0F]);
  }
  return text;
}
}  // namespace

std::string ToHexString(std::span<const uint8_t> bytes) { return ToHex(bytes, "0123456789abcdef"); }

std::string ToHexStringUpper(std::span<const uint8_t> bytes) { return ToHex(bytes, "0123456789ABCDEF"); }

}  // namespace quillon::StringUtils
