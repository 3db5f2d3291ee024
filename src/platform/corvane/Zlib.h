#pragma once
/// zlib compression of whole buffers, and a reusable compressor for many small records.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <zlib.h>

namespace quillon::corvane {

/// The most bytes that `Uncompress` restores; past it the data counts as bad, so a small hostile input
/// cannot make the process allocate without bound.
inline constexpr size_t kMaxUncompressedSize = size_t{1} << 30;

/// Compresses a buffer into one zlib stream at `level` (0-9, or -1 for zlib's default); none for a bad level.
std::optional<std::vector<uint8_t>> Compress(std::span<const uint8_t> input, int level);

/// Restores one zlib stream whose restored size is unknown; none when the data is not one whole stream,
/// has bytes after it, or restores to more than `limit` bytes.
std::optional<std::vector<uint8_t>> Uncompress(std::span<const uint8_t> input,
                                               size_t limit = kMaxUncompressedSize);

/// Compresses records one at a time into independent zlib streams, reusing one deflate state and one
/// output buffer, so a short record costs no allocation. Not thread-safe: one owner at a time.
class RecordCompressor {
 public:
  explicit RecordCompressor(int level = Z_DEFAULT_COMPRESSION);
  ~RecordCompressor();
  RecordCompressor(const RecordCompressor&) = delete;
  RecordCompressor& operator=(const RecordCompressor&) = delete;

  /// The record as a whole zlib stream; the view lives until the next call. Empty only on failure.
  std::span<uint8_t> Compress(std::span<const uint8_t> record);

 private:
  z_stream stream_{};
  bool ready_ = false;
  std::vector<uint8_t> output_;
};

}  // namespace quillon::corvane
