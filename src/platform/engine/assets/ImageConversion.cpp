#include "platform/engine/assets/ImageConversion.h"

#include <jerror.h>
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

/// libjpeg reports a broken file through its error hook: jump back out of the decode. Data that ends
/// early is only a warning to libjpeg, which goes on as if the rest were grey; here it is a failure.
struct JpegReadErrors {
  jpeg_error_mgr manager{};
  std::jmp_buf back{};
};

/// Whether the declared picture is more than the file's data can fill. Each 8x8 block of a scan's fullest
/// component takes a Huffman code of at least one bit, so a byte covers at most 512 pixels. Arithmetic
/// coding has no such floor, and lets a scan's data stop at any point with the rest implied, so that a
/// file cut short cannot be told from a whole one: such files are refused.
bool LargerThanItsData(const jpeg_decompress_struct& info, size_t bytes) {
  if (info.arith_code) return true;
  const uint64_t pixels = uint64_t{info.image_width} * info.image_height;
  return pixels > uint64_t{bytes} * 512;
}

/// The library calls of a JPEG decoding into `rows` (RGBA, top row first, one vector a row, so that
/// memory grows only with what the data fills), under the same rules as WritePng: `rows` belongs to the
/// caller, so nothing here needs a destructor after setjmp.
bool ReadJpeg(std::span<const uint8_t> bytes, JpegReadErrors& errors, std::vector<std::vector<uint8_t>>& rows,
              size_t& width, size_t& height) {
  jpeg_decompress_struct info{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = [](j_common_ptr common) {
    std::longjmp(reinterpret_cast<JpegReadErrors*>(common->err)->back, 1);
  };
  errors.manager.emit_message = [](j_common_ptr common, int level) {
    // The source ran dry, or a scan's data stopped at a marker before its last block.
    const int code = common->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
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
      info.image_width > kMaxSide || info.image_height > kMaxSide || LargerThanItsData(info, bytes.size())) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  width = info.output_width;
  height = info.output_height;
  while (info.output_scanline < info.output_height) {
    std::vector<uint8_t>& row = rows.emplace_back(width * 4);
    JSAMPROW at = row.data();
    jpeg_read_scanlines(&info, &at, 1);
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

/// Rows given top first, as one buffer bottom row first, as textures store them; each row is released
/// once copied, so the picture is not held twice.
std::vector<uint8_t> BottomFirst(std::vector<std::vector<uint8_t>>& rows) {
  std::vector<uint8_t> pixels;
  pixels.reserve(rows.empty() ? 0 : rows.size() * rows[0].size());
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    pixels.insert(pixels.end(), row->begin(), row->end());
    std::vector<uint8_t>().swap(*row);
  }
  return pixels;
}

Ref<Texture2D> LoadJpeg(std::span<const uint8_t> bytes) {
  JpegReadErrors errors;
  std::vector<std::vector<uint8_t>> rows;
  size_t width = 0, height = 0;
  if (!ReadJpeg(bytes, errors, rows, width, height)) return nullptr;
  return TextureOf(BottomFirst(rows), width, height);
}

/// Where libpng reads a file held in memory, and what it reads into.
struct PngSource {
  std::span<const uint8_t> bytes;
  size_t at = 0;
  png_uint_32 width = 0, height = 0;
  /// RGBA, rows bottom first.
  std::vector<uint8_t> pixels;
  std::vector<png_bytep> rows;
};

void ReadPngBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (source->bytes.size() - source->at < length) png_error(png, "PNG file ends early");
  std::memcpy(data, source->bytes.data() + source->at, length);
  source->at += length;
}

/// Deflate makes at most 1032 bytes of one, so a picture whose rows need more than that of the file
/// cannot be there in full.
bool LargerThanItsData(png_structp png, png_infop info, size_t bytes) {
  const uint64_t rowBytes = png_get_rowbytes(png, info);
  return (rowBytes + 1) * png_get_image_height(png, info) > uint64_t{bytes} * 1032;
}

/// The library calls of a PNG decoding into `source`, under the same rules as WritePng. Samples are taken
/// as they are stored: 16-bit ones by their high byte, lower depths scaled up to 8 bits, and no gamma or
/// colour-space chunk changes them.
bool ReadPng(PngSource& source) {
  png_structp png = png_create_read_struct(
      PNG_LIBPNG_VER_STRING, nullptr, [](png_structp p, png_const_charp) { png_longjmp(p, 1); },
      [](png_structp, png_const_charp) {});
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &source, ReadPngBytes);
  png_read_info(png, info);
  const png_uint_32 width = source.width = png_get_image_width(png, info);
  const png_uint_32 height = source.height = png_get_image_height(png, info);
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
      LargerThanItsData(png, info, source.bytes.size())) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_expand(png);  // palettes to colours, grey below 8 bits to 8, a transparent colour to alpha
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t{width} * 4) png_error(png, "unexpected row layout");
  source.pixels.resize(size_t{width} * height * 4);
  source.rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y)
    source.rows[y] = source.pixels.data() + size_t{height - 1 - y} * width * 4;
  png_read_image(png, source.rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

Ref<Texture2D> LoadPng(std::span<const uint8_t> bytes) {
  PngSource source{bytes};
  if (!ReadPng(source)) return nullptr;
  return TextureOf(source.pixels, source.width, source.height);
}

Image ImageOf(const Texture2D& texture, int channels) {
  return Image{TopDownRows(texture, channels), static_cast<png_uint_32>(texture.width()),
               static_cast<png_uint_32>(texture.height()), channels};
}

}  // namespace

Ref<Texture2D> LoadImage(std::span<const uint8_t> bytes) {
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return LoadJpeg(bytes);
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return nullptr;
  return LoadPng(bytes);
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
