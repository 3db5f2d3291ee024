#include <gtest/gtest.h>

#include <jpeglib.h>
#include <png.h>
#include <cstdio>  // before the JPEG header, which needs FILE

#include <vector>

#include "base/Error.h"
#include "platform/engine/assets/ImageConversion.h"
#include "platform/engine/assets/Texture2D.h"

namespace quillon::engine {
namespace {

/// A 2 × 2 image: red and green on the bottom row, blue and white on the top.
Ref<Texture2D> Quarters(TextureFormat format) {
  auto texture = MakeRef<Texture2D>(2, 2, format, false);
  texture->SetPixels32(
      std::vector<Color32>{{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 255}, {255, 255, 255, 0}});
  return texture;
}

TEST(ImageConversion, PngKeepsEveryTexelTopRowFirstWithAlphaOnlyWhenTheFormatHasIt) {
  for (const TextureFormat format : {TextureFormat::RGBA32, TextureFormat::RGB24}) {
    const std::string bytes = ImageConversion::EncodeToPNG(*Quarters(format));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()), 0);
    EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA,
              format == TextureFormat::RGBA32 ? PNG_FORMAT_FLAG_ALPHA : 0u);
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr), 0);
    // Without alpha in the texture's format, every texel is opaque.
    const bool alpha = format == TextureFormat::RGBA32;
    const uint8_t clear = alpha ? 0 : 255, half = alpha ? 128 : 255;
    EXPECT_EQ(rgba, (std::vector<uint8_t>{0, 0, 255, 255, 255, 255, 255, clear,  // the top row
                                          255, 0, 0, 255, 0, 255, 0, half}));
  }
}

TEST(ImageConversion, JpegDecodesToNearlyTheSameColoursAndRefusesWhatItCannotRead) {
  auto texture = MakeRef<Texture2D>(16, 16, TextureFormat::RGB24, false);
  std::vector<Color32> texels(256, Color32{200, 40, 40, 255});
  for (size_t i = 128; i < 256; ++i) texels[i] = Color32{40, 40, 200, 255};  // the top half blue
  texture->SetPixels32(texels);
  const std::string bytes = ImageConversion::EncodeToJPG(*texture, 95);

  jpeg_decompress_struct jpeg{};
  jpeg_error_mgr errors{};
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&jpeg);
  jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  ASSERT_EQ(jpeg_read_header(&jpeg, TRUE), JPEG_HEADER_OK);
  jpeg_start_decompress(&jpeg);
  ASSERT_EQ(jpeg.output_width, 16u);
  std::vector<uint8_t> rows(16 * 16 * 3);
  while (jpeg.output_scanline < jpeg.output_height) {
    JSAMPROW row = &rows[jpeg.output_scanline * 16 * 3];
    jpeg_read_scanlines(&jpeg, &row, 1);
  }
  jpeg_finish_decompress(&jpeg);
  jpeg_destroy_decompress(&jpeg);
  EXPECT_NEAR(rows[(2 * 16 + 8) * 3 + 2], 200, 12) << "blue at the top";
  EXPECT_NEAR(rows[(13 * 16 + 8) * 3 + 0], 200, 12) << "red at the bottom";

  texture->Apply(false, true);
  EXPECT_THROW(ImageConversion::EncodeToJPG(*texture), InvalidOperationError);
  EXPECT_THROW(ImageConversion::EncodeToPNG(*texture), InvalidOperationError);
}

}  // namespace
}  // namespace quillon::engine
