#include "platform/engine/assets/ImageConversion.h"

#include <jpeglib.h>
#include <png.h>
#include <cstdio>  // before the JPEG header, which needs FILE

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/Error.h"
#include "platform/engine/assets/Texture2D.h"

namespace quillon::engine::ImageConversion {

namespace {

/// The texels as 8-bit rows, top row first, with three or four channels.
std::vector<uint8_t> TopDownRows(const Texture2D& texture, int channels) {
  if (!texture.isReadable()) {
    throw InvalidOperationError("the texture '" + texture.Name() + "' is no longer readable");
  }
  const std::vector<Color32> texels = texture.GetPixels32();
  const auto width = static_cast<size_t>(texture.width()), height = static_cast<size_t>(texture.height());
  std::vector<uint8_t> rows(width * height * static_cast<size_t>(channels));
  for (size_t y = 0; y < height; ++y) {
    const Color32* from = &texels[(height - 1 - y) * width];
    uint8_t* to = &rows[y * width * static_cast<size_t>(channels)];
    for (size_t x = 0; x < width; ++x) {
      *to++ = from[x].r;
      *to++ = from[x].g;
      *to++ = from[x].b;
      if (channels == 4) *to++ = from[x].a;
    }
  }
  return rows;
}

void AppendPng(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

[[noreturn]] void PngFailed(png_structp png, png_const_charp message) {
  auto* text = static_cast<std::string*>(png_get_error_ptr(png));
  *text = message;
  png_longjmp(png, 1);
}

/// What one encoding reads: rows top first, three or four channels a pixel.
struct Image {
  std::vector<uint8_t> rows;
  png_uint_32 width = 0, height = 0;
  int channels = 3;
};

/// The library calls of a PNG encoding. libpng reports errors by a long jump back here, so this function
/// makes nothing with a destructor and changes no local after setjmp; false with `failure` set on error.
bool WritePng(const Image& image, std::string& out, std::string& failure) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, PngFailed, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendPng, nullptr);
  png_set_IHDR(png, info, image.width, image.height, 8,
               image.channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (png_uint_32 y = 0; y < image.height; ++y) {
    png_write_row(png,
                  &image.rows[static_cast<size_t>(y) * image.width * static_cast<size_t>(image.channels)]);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

/// libjpeg's error manager with a place to jump back to, since its default error exit ends the process.
struct JpegErrors {
  jpeg_error_mgr manager{};
  std::jmp_buf back{};
  char message[JMSG_LENGTH_MAX] = {};
};

/// The library calls of a JPEG encoding, under the same rules as WritePng; the bytes are left in `buffer`.
bool WriteJpeg(const Image& image, int quality, JpegErrors& errors, unsigned char*& buffer,
               unsigned long& size) {
  jpeg_compress_struct jpeg{};
  jpeg.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = [](j_common_ptr info) {
    auto* own = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, own->message);
    std::longjmp(own->back, 1);
  };
  if (setjmp(errors.back) != 0) {
    jpeg_destroy_compress(&jpeg);
    return false;
  }
  jpeg_create_compress(&jpeg);
  jpeg_mem_dest(&jpeg, &buffer, &size);
  jpeg.image_width = image.width;
  jpeg.image_height = image.height;
  jpeg.input_components = 3;
  jpeg.in_color_space = JCS_RGB;
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, quality, TRUE);
  jpeg_start_compress(&jpeg, TRUE);
  while (jpeg.next_scanline < jpeg.image_height) {
    JSAMPROW row =
        const_cast<JSAMPROW>(&image.rows[static_cast<size_t>(jpeg.next_scanline) * image.width * 3]);
    jpeg_write_scanlines(&jpeg, &row, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  return true;
}

constexpr png_uint_32 kMaxSide = 8192;

/// libjpeg reports a broken file through its error hook: jump back out of the decode.
struct JpegReadErrors {
  jpeg_error_mgr manager{};
  std::jmp_buf back{};
};

/// The library calls of a JPEG decoding into `pixels` (RGBA, rows bottom first), under the same rules as
/// WritePng: `pixels` belongs to the caller, so nothing here needs a destructor after setjmp.
bool ReadJpeg(std::span<const uint8_t> bytes, JpegReadErrors& errors, std::vector<uint8_t>& pixels,
              size_t& width, size_t& height) {
  jpeg_decompress_struct info{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = [](j_common_ptr common) {
    std::longjmp(reinterpret_cast<JpegReadErrors*>(common->err)->back, 1);
  };
  errors.manager.output_message = [](j_common_ptr) {};
  if (setjmp(errors.back) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width == 0 || info.image_height == 0 ||
      info.image_width > kMaxSide || info.image_height > kMaxSide) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  width = info.output_width;
  height = info.output_height;
  pixels.resize(width * height * 4);
  while (info.output_scanline < info.output_height) {
    // Rows come top first; the texture's run bottom first.
    JSAMPROW row = pixels.data() + (height - 1 - info.output_scanline) * width * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

Ref<Texture2D> TextureOf(std::span<const uint8_t> pixels, size_t width, size_t height) {
  auto texture = MakeRef<Texture2D>(static_cast<int32_t>(width), static_cast<int32_t>(height),
                                    TextureFormat::RGBA32, false, false);
  texture->LoadRawTextureData(pixels);
  texture->Apply();
  return texture;
}

Ref<Texture2D> LoadJpeg(std::span<const uint8_t> bytes) {
  JpegReadErrors errors;
  std::vector<uint8_t> pixels;
  size_t width = 0, height = 0;
  if (!ReadJpeg(bytes, errors, pixels, width, height)) return nullptr;
  return TextureOf(pixels, width, height);
}

Image ImageOf(const Texture2D& texture, int channels) {
  return Image{TopDownRows(texture, channels), static_cast<png_uint_32>(texture.width()),
               static_cast<png_uint_32>(texture.height()), channels};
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
  return TextureOf(pixels, image.width, image.height);
}

std::string EncodeToPNG(const Texture2D& texture) {
  const Image image = ImageOf(texture, texture.format() == TextureFormat::RGBA32 ? 4 : 3);
  std::string out, failure;
  if (!WritePng(image, out, failure)) throw InvalidOperationError("PNG encoding failed: " + failure);
  return out;
}

std::string EncodeToJPG(const Texture2D& texture, int32_t quality) {
  const Image image = ImageOf(texture, 3);
  JpegErrors errors;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool written = WriteJpeg(image, std::clamp(quality, 1, 100), errors, buffer, size);
  std::string out = written ? std::string(reinterpret_cast<const char*>(buffer), size) : std::string();
  std::free(buffer);
  if (!written) throw InvalidOperationError(std::string("JPEG encoding failed: ") + errors.message);
  return out;
}

}  // namespace quillon::engine::ImageConversion
