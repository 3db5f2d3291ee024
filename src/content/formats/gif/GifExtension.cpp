#include "content/formats/gif/GifExtension.h"

#include "base/Error.h"

namespace quillon::GifExtension {

uint32_t GetNumeral(std::span<const uint8_t> bits, int64_t start, int32_t count) {
  if (count > 32) throw ArgumentError("must be at most 32 bits long.");
  uint32_t value = 0;
  for (int32_t i = 0; i < count; ++i) {
    int64_t bit = start + i;
    if (bit < 0) continue;
    uint64_t byte = static_cast<uint64_t>(bit) >> 3;
    if (byte >= bits.size()) break;
    value |= static_cast<uint32_t>((bits[byte] >> (bit & 7)) & 1u) << i;
  }
  return value;
}

}  // namespace quillon::GifExtension
