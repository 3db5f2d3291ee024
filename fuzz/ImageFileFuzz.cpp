// PNG and JPEG files from anywhere: a damaged one is refused with null, and no picture is larger than
// its bytes can fill (1032 bytes of rows from each byte of deflate data, 512 pixels from each byte of a
// Huffman-coded JPEG).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/engine/assets/ImageConversion.h"
#include "platform/engine/assets/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto texture = quillon::engine::ImageConversion::LoadImage(std::span(data, size));
  if (!texture) return 0;
  const auto pixels = static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height());
  if (pixels > size * 8 * 1032) std::abort();
  return 0;
}
