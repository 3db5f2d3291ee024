/*
 * Extracts the raw bytes carried in the middle of a dot-separated token. ParseTrial picks the part
 * and URLDecode converts it through a lookup table built at compile time.
 */
#include "audio/voice/VoiceReportTool.h"

#include <array>

#include "base/Text.h"

namespace quillon::VoiceReportTool {

namespace {
constexpr std::array<int8_t, 256> DecodeTable() {
  std::array<int8_t, 256> table{};
  // Marks every byte as invalid first, since 0 is the real value of 'A'.
  table.fill(-1);
  for (int8_t i = 0; i < 64; ++i) table[static_cast<uint8_t>(kBase64URLAlphabet[i])] = i;
  return table;
}
}  // namespace

std::vector<uint8_t> URLDecode(std::span<const uint8_t> input) {
  static constexpr std::array<int8_t, 256> table = DecodeTable();
  std::vector<uint8_t> output;
  uint32_t accumulator = 0;
  int bits = 0;
  for (uint8_t byte : input) {
    const int8_t value = table[byte];
    if (value < 0) break;
    // "TW" gives 19 * 64 + 22 = 1238 in 12 bits; shifting by 4 yields 77, and 4 bits wait for the
    // next character. Overflow discards only bits already written out.
    accumulator = accumulator * 64u + static_cast<uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      output.push_back(static_cast<uint8_t>((accumulator >> bits) & 0xFFu));
    }
  }
  return output;
}

std::optional<std::vector<uint8_t>> ParseTrial(const std::string& strTrial) {
  if (strTrial.empty()) return std::nullopt;
  const std::vector<std::string_view> parts = Split(strTrial, '.');
  if (parts.size() != 3) return std::nullopt;
  const auto* bytes = reinterpret_cast<const uint8_t*>(parts[1].data());
  return URLDecode(std::span<const uint8_t>(bytes, parts[1].size()));
}

}  // namespace quillon::VoiceReportTool
