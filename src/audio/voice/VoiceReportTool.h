#pragma once
/// Decoding of the middle part of a three-part token.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quillon::VoiceReportTool {

/// The URL-safe base64 alphabet.
inline constexpr char kBase64URLAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

/// Decodes until the first byte outside the alphabet ("=" included); leftover bits are dropped.
std::vector<uint8_t> URLDecode(std::span<const uint8_t> input);
/// The decoded middle part of "a.b.c"; nullopt for empty text or any other count of parts. Verifies no
/// signature.
std::optional<std::vector<uint8_t>> ParseTrial(const std::string& strTrial);

}  // namespace quillon::VoiceReportTool
