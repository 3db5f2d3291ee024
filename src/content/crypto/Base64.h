#pragma once
/// Standard Base64 with padding. Any thread.

#include <string>
#include <string_view>

namespace quillon {

std::string EncodeBase64(std::string_view bytes);
/// The bytes of standard Base64 text; throws FormatError for a character outside the alphabet, a length
/// that is not a multiple of four, or padding anywhere but at the end.
std::string DecodeBase64(std::string_view text);

}  // namespace quillon
