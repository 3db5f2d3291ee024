#include "net/payload/CompressTool.h"

#include "core/native/CorvaneDLL.h"

namespace quillon::CompressTool {
namespace {
constexpr int32_t kLevel = 6;
}  // namespace

// The service library's zlib does the work, so that payloads and the log file share one compressor.
std::optional<std::vector<uint8_t>> compressBytes(std::span<const uint8_t> bytes) {
  return CorvaneDLL::zlibCompress(bytes, kLevel);
}

std::optional<std::vector<uint8_t>> deCompressBytes(std::span<const uint8_t> bytes) {
  std::optional<std::vector<uint8_t>> restored = CorvaneDLL::zlibUncompress(bytes);
  if (restored && restored->size() > kMaxUncompressedSize) return std::nullopt;
  return restored;
}

}  // namespace quillon::CompressTool
