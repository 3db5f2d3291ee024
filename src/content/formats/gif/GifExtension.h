#pragma once
/// The bit reader of the GIF decoder.

#include <cstdint>
#include <span>

namespace quillon::GifExtension {

/// `count` bits of `bits` from bit `start`, least significant first, as an integer; bits past the data
/// read as 0. More than 32 bits throws ArgumentError ("must be at most 32 bits long."). Any thread.
uint32_t GetNumeral(std::span<const uint8_t> bits, int64_t start, int32_t count);

}  // namespace quillon::GifExtension
