#pragma once
/// Byte arrays as hexadecimal text.

#include <cstdint>
#include <span>
#include <string>

namespace quillon::StringUtils {

/// Two lower-case hexadecimal digits per byte, in order; "" for no bytes.
std::string ToHexString(std::span<const uint8_t> bytes);
/// The same with upper-case digits.
std::string ToHexStringUpper(std::span<const uint8_t> bytes);

}  // namespace quillon::StringUtils
