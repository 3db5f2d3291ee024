#include "platform/engine/assets/ImageConversion.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace quillon::engine::ImageConversion {

namespace {
constexpr png_uint_32 kMaxSide = 8192;
}

Ref<Texture2D> LoadImage(std::span<const uint8_t> bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    png_image_free(&image);
    return nullptr;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  // A negative stride writes the last row first: the texture's rows run bottom first.
  auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), stride, nullptr)) {
    png_image_free(&image);
    return nullptr;
  }
  auto texture = MakeRef<Texture2D>(static_cast<int32_t>(image.width), static_cast<int32_t>(image.height),
                                    TextureFormat::RGBA32, false, false);
  texture->LoadRawTextureData(pixels);
  texture->Apply();
  return texture;
}

}  // namespace quillon::engine::ImageConversion
