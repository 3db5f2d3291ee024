#pragma once
/// zlib streams (RFC 1950) of payloads, at level 6. Any thread; the calls share no state. The service library
/// does the work: a call throws NativeLibraryError when it cannot be loaded.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quillon::CompressTool {

/// The most bytes a decompression yields; a stream that would give more counts as a failure.
constexpr size_t kMaxUncompressedSize = size_t{64} << 20;

/// The zlib stream of the bytes at level 6; nothing when compression fails.
std::optional<std::vector<uint8_t>> compressBytes(std::span<const uint8_t> bytes);
/// The bytes a whole zlib stream holds; nothing when the stream is damaged, incomplete, followed by other
/// bytes, or would exceed kMaxUncompressedSize.
std::optional<std::vector<uint8_t>> deCompressBytes(std::span<const uint8_t> bytes);

}  // namespace quillon::CompressTool
