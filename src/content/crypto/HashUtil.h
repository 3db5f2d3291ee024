#pragma once
/// SHA-1 digests as 40 lower-case hex digits, for the scripts. Any thread.

#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::HashUtil {

/// The digest of the stream read to its end.
std::string Get(std::istream& stream);
/// The digest of the bytes (a text's UTF-8 bytes).
std::string Get(std::string_view bytes);
/// Two lower-case hex digits a byte; empty text for null.
std::string ToHexString(const std::optional<std::string>& bytes);

}  // namespace quillon::HashUtil
