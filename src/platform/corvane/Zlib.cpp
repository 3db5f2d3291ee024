/*
 * Wraps zlib as one-shot compression, as decompression with a size limit, and as an object that
 * reuses one deflate state for many records. Input lengths are checked against zlib's uInt
 * counters before they are narrowed, and zlib errors come back as an empty result.
 */
#include "platform/corvane/Zlib.h"

#include <algorithm>
#include <limits>

namespace quillon::corvane {
namespace {

// Short log records gain nothing from a large hash table, and resetting a smaller one per record is cheaper.
constexpr int kRecordMemLevel = 6;
// The largest window, 32 KB. A positive value also selects the zlib header and trailer that
// inflateInit expects.
constexpr int kWindowBits = 15;

bool FitsZlibCount(size_t size) { return size <= std::numeric_limits<uInt>::max(); }

}  // namespace

std::optional<std::vector<uint8_t>> Compress(std::span<const uint8_t> input, int level) {
  if (level < Z_DEFAULT_COMPRESSION || level > Z_BEST_COMPRESSION || !FitsZlibCount(input.size())) {
    return std::nullopt;
  }
  // Goes in as the capacity, the worst case for this input, and comes back as the bytes written.
  uLongf size = compressBound(static_cast<uLong>(input.size()));
  std::vector<uint8_t> output(size);
  if (compress2(output.data(), &size, input.data(), static_cast<uLong>(input.size()), level) != Z_OK) {
    return std::nullopt;
  }
  output.resize(size);
  return output;
}

std::optional<std::vector<uint8_t>> Uncompress(std::span<const uint8_t> input, size_t limit) {
  if (input.empty() || !FitsZlibCount(input.size())) return std::nullopt;
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return std::nullopt;
  stream.next_in = const_cast<Bytef*>(input.data());
  stream.avail_in = static_cast<uInt>(input.size());

  // 10 input bytes start with room for 64, 1000 with 4000, capped at limit + 1. The extra byte
  // tells output of exactly the limit from output that exceeds it.
  std::vector<uint8_t> output(std::min(std::max<size_t>(input.size() * 4, 64), limit + 1));
  int status = Z_OK;
  while (status == Z_OK) {
    if (stream.total_out == output.size()) {
      // Leaves status at Z_OK, so the result is refused below.
      if (output.size() > limit) break;
      output.resize(std::min(output.size() * 2, limit + 1));
    }
    const size_t produced = stream.total_out;
    stream.next_out = output.data() + produced;
    stream.avail_out =
        static_cast<uInt>(std::min<size_t>(output.size() - produced, std::numeric_limits<uInt>::max()));
    status = inflate(&stream, Z_NO_FLUSH);
    // Z_BUF_ERROR with input left means only that the output was full; without input, the stream is cut.
    if (status == Z_BUF_ERROR && stream.avail_out == 0) status = Z_OK;
  }
  const bool whole = status == Z_STREAM_END && stream.avail_in == 0 && stream.total_out <= limit;
  output.resize(stream.total_out);
  inflateEnd(&stream);
  if (!whole) return std::nullopt;
  return output;
}

RecordCompressor::RecordCompressor(int level) {
  ready_ =
      deflateInit2(&stream_, level, Z_DEFLATED, kWindowBits, kRecordMemLevel, Z_DEFAULT_STRATEGY) == Z_OK;
}

RecordCompressor::~RecordCompressor() {
  if (ready_) deflateEnd(&stream_);
}

std::span<uint8_t> RecordCompressor::Compress(std::span<const uint8_t> record) {
  // The reset keeps zlib's allocations and zeroes total_out, which therefore counts this record
  // alone at the end.
  if (!ready_ || !FitsZlibCount(record.size()) || deflateReset(&stream_) != Z_OK) return {};
  const size_t bound = deflateBound(&stream_, static_cast<uLong>(record.size()));
  if (output_.size() < bound) output_.resize(bound);
  stream_.next_in = const_cast<Bytef*>(record.data());
  stream_.avail_in = static_cast<uInt>(record.size());
  stream_.next_out = output_.data();
  stream_.avail_out = static_cast<uInt>(output_.size());
  // With at least deflateBound bytes free, one Z_FINISH call can complete the stream.
  if (deflate(&stream_, Z_FINISH) != Z_STREAM_END) return {};
  return std::span(output_).first(stream_.total_out);
}

}  // namespace quillon::corvane
