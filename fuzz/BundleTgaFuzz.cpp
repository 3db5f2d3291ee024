// TGA images as bundles carry them: a format error is the only way out, no read goes past the bytes
// given, and no picture is larger than its bytes can fill (a run-length packet of two bytes gives at most
// 128 grey pixels).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/Error.h"
#include "platform/engine/assets/TgaFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const auto texture =
        quillon::engine::DecodeTgaFile(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto pixels = static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height());
    if (pixels > size * 64) std::abort();
  } catch (const quillon::FormatError&) {
  }
  return 0;
}
