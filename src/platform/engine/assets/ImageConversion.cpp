#include "platform/engine/assets/ImageConversion.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace quillon::engine::ImageConversion {

namespace {

constexpr png_uint_32 kMaxSide = 8192;

/// libjpeg reports a broken file through its error hook: jump back out of the decode.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf escape;
};

Ref<Texture2D> LoadJpeg(std::span<const uint8_t> bytes) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = [](j_common_ptr common) {
    std::longjmp(reinterpret_cast<JpegError*>(common->err)->escape, 1);
  };
  error.manager.output_message = [](j_common_ptr) {};
  std::vector<uint8_t> pixels;
  if (setjmp(error.escape) != 0) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width == 0 || info.image_height == 0 ||
      info.image_width > kMaxSide || info.image_height > kMaxSide) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  const size_t width = info.output_width, height = info.output_height;
  pixels.resize(width * height * 4);
  while (info.output_scanline < info.output_height) {
    // Rows come top first; the texture's run bottom first.
    JSAMPROW row = pixels.data() + (height - 1 - info.output_scanline) * width * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  auto texture = MakeRef<Texture2D>(static_cast<int32_t>(width), static_cast<int32_t>(height),
                                    TextureFormat::RGBA32, false, false);
  texture->LoadRawTextureData(pixels);
  texture->Apply();
  return texture;
}

}  // namespace

Ref<Texture2D> LoadImage(std::span<const uint8_t> bytes) {
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return LoadJpeg(bytes);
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
