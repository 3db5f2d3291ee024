/*
 * Turns a texture into a JPG file held in memory. EncodeToJPG checks the texture, has its texels
 * rearranged into packed RGB rows with the top row first, and hands those rows to Compress, which
 * drives libjpeg. The library reports a fatal error by calling OnJpegError, which jumps back into
 * Compress, and that turns the jump into a false result. Only then is an exception thrown, so none
 * has to pass through the library's C frames.
 */
#include "platform/engine/assets/ImageEncoding.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <cstddef>
#include <cstdio>

#include <algorithm>
#include <csetjmp>
#include <memory>

#include "base/Error.h"
#include "base/Numbers.h"

namespace quillon::engine {

namespace {

/// The library reports errors through a callback that must not return; it jumps back to the encoder.
struct ErrorJump {
  // Must stay the first member: the library only knows the address of this manager, and
  // OnJpegError casts that address back to the whole ErrorJump.
  jpeg_error_mgr manager;
  std::jmp_buf back;
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->back, 1);
}

/// 8-bit RGB rows, top row first.
std::vector<uint8_t> RgbRowsTopFirst(const Texture2D& texture) {
  const int32_t width = texture.width(), height = texture.height();
  const std::vector<Color32> texels = texture.GetPixels32();
  std::vector<uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  size_t out = 0;
  // Texture rows run bottom to top, so the walk starts at the last one. In a 2x2 texture, y = 1
  // comes first and texels 2 and 3 are written before 0 and 1, filling 12 bytes.
  for (int32_t y = height - 1; y >= 0; --y) {
    for (int32_t x = 0; x < width; ++x) {
      const Color32& c = texels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      rows[out++] = c.r;
      rows[out++] = c.g;
      rows[out++] = c.b;
    }
  }
  return rows;
}

/// Runs the compression; kept apart so that no object with a destructor lives across the jump.
bool Compress(const uint8_t* rows, int32_t width, int32_t height, int32_t quality, unsigned char** buffer,
              unsigned long* size) {
  jpeg_compress_struct info{};
  ErrorJump error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = &OnJpegError;
  // Returns 0 when the jump point is set and 1 when OnJpegError jumps here. It has to precede
  // jpeg_create_compress, which can already report an error; the zeroed info lets
  // jpeg_destroy_compress cope with a creation that never got going.
  if (setjmp(error.back) != 0) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  // With a null buffer and size 0 the library allocates the output itself, and passes it back
  // through these two pointers.
  jpeg_mem_dest(&info, buffer, size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Reads in_color_space, so that is set first; it also resets the quality, so jpeg_set_quality
  // has to follow.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const size_t stride = static_cast<size_t>(width) * 3;
  // jpeg_write_scanlines advances next_scanline, which both picks the next row and ends the loop.
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rows + info.next_scanline * stride);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

std::vector<uint8_t> EncodeToJPG(const Texture2D& texture, int32_t quality) {
  if (!texture.isReadable()) throw InvalidOperationError("the texture is not readable");
  if (texture.width() <= 0 || texture.height() <= 0) throw ArgumentError("the texture has no pixels");
  const std::vector<uint8_t> rows = RgbRowsTopFirst(texture);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool done =
      Compress(rows.data(), texture.width(), texture.height(), std::clamp(quality, 1, 100), &buffer, &size);
  // The library allocated the buffer with malloc, hence free rather than delete. Owning it here
  // also releases it when copying into the returned vector throws.
  std::unique_ptr<unsigned char, decltype(&std::free)> owned(buffer, &std::free);
  if (!done) throw IOError("the image could not be encoded as JPG");
  return std::vector<uint8_t>(buffer, buffer + size);
}

}  // namespace quillon::engine
