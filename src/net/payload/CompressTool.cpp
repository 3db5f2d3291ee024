#include "net/payload/CompressTool.h"

#include <zlib.h>

#include <algorithm>

namespace quillon::CompressTool {
namespace {

constexpr int kLevel = 6;

// The service library's zlib calls take this place once they are linked into this layer; the stream
// format (plain zlib, RFC 1950) is the same.
std::optional<std::vector<uint8_t>> Deflate(std::span<const uint8_t> bytes) {
  uLongf length = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<uint8_t> output(length);
  if (compress2(output.data(), &length, bytes.data(), static_cast<uLong>(bytes.size()), kLevel) != Z_OK)
    return std::nullopt;
  output.resize(length);
  return output;
}

std::optional<std::vector<uint8_t>> Inflate(std::span<const uint8_t> bytes) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return std::nullopt;
  std::vector<uint8_t> output(std::clamp<size_t>(bytes.size() * 4, 256, kMaxUncompressedSize));
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  int result = Z_OK;
  while (result == Z_OK) {
    if (stream.total_out == output.size()) {
      if (output.size() == kMaxUncompressedSize) break;
      output.resize(std::min(output.size() * 2, kMaxUncompressedSize));
    }
    stream.next_out = output.data() + stream.total_out;
    stream.avail_out = static_cast<uInt>(output.size() - stream.total_out);
    result = inflate(&stream, Z_NO_FLUSH);
  }
  const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
  output.resize(stream.total_out);
  inflateEnd(&stream);
  if (!whole) return std::nullopt;
  return output;
}

}  // namespace

std::optional<std::vector<uint8_t>> compressBytes(std::span<const uint8_t> bytes) { return Deflate(bytes); }

std::optional<std::vector<uint8_t>> deCompressBytes(std::span<const uint8_t> bytes) { return Inflate(bytes); }

}  // namespace quillon::CompressTool
