/*
 * Converts between bytes and Base64 text by packing three bytes into a 24-bit group and cutting it
 * into four 6-bit digits, or the reverse. Both directions share one alphabet, from which the
 * decode table is built at compile time.
 */
#include "content/crypto/Base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/Error.h"

namespace quillon {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeDecodeTable() {
  std::array<int8_t, 256> table{};
  // Minus one marks characters outside the alphabet; '=' is among them, so padding in the middle
  // of a text is rejected as an invalid character.
  for (auto& entry : table) entry = -1;
  for (size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<unsigned char>(kAlphabet[i])] = int8_t(i);
  return table;
}
constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t count = std::min<size_t>(3, bytes.size() - i);
    uint32_t group = 0;
    for (size_t k = 0; k < 3; ++k) {
      group = (group << 8) | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    }
    for (size_t k = 0; k < 4; ++k) {
      // A group of count bytes yields count + 1 digits and '=' for the rest: two bytes "Ma" give
      // "TWE=".
      out += k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
  }
  return out;
}

std::string DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) throw FormatError("Base64 text length is not a multiple of 4");
  size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  const size_t digits = text.size() - padding;
  uint32_t group = 0;
  for (size_t i = 0; i < digits; ++i) {
    const int8_t value = kDecode[static_cast<unsigned char>(text[i])];
    if (value < 0) throw FormatError("invalid character in Base64 text");
    group = (group << 6) | static_cast<uint32_t>(value);
    if (i % 4 == 3) {
      out += static_cast<char>(group >> 16);
      out += static_cast<char>(group >> 8);
      out += static_cast<char>(group);
      group = 0;
    }
  }
  // The last group holds 2 or 3 digits when padded: 1 or 2 bytes.
  if (padding == 1) {
    // Three digits hold 18 bits, of which the top 16 are data: "TWE=" gives group 79236, whose
    // shifts by 10 and 2 yield 77 and 97, "Ma".
    out += static_cast<char>(group >> 10);
    out += static_cast<char>(group >> 2);
  } else if (padding == 2) {
    out += static_cast<char>(group >> 4);
  }
  return out;
}

}  // namespace quillon
