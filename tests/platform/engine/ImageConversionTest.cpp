#include <gtest/gtest.h>

#include <jpeglib.h>
#include <png.h>
#include <cstdio>  // before the JPEG header, which needs FILE

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Ref<Texture2D> Decode(std::string_view bytes) {
  return ImageConversion::LoadImage(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

/// PNG files of every bit depth and colour type, with and without gamma, colour-space and transparency
/// chunks, and JPEG files as Pillow and ImageMagick write them, with Pillow's reading of each.
class DecodedImages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* source = std::getenv("QUILLON_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    fs::create_directories(dir_);
    const std::string command = "/usr/bin/python3 " + std::string(source) +
                                "/tests/platform/engine/make_oracle_images.py " + dir_.string();
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  static inline const fs::path dir_ = fs::temp_directory_path() / ("decoded-" + std::to_string(getpid()));
};

// Every texel is the one Pillow reads: 16-bit samples by their high byte whether or not the file has a
// gamma or colour-space chunk (a gamma chunk of 1.0 included), lower depths scaled up, a transparent
// colour or palette alpha as alpha. JPEG within the rounding two builds of the decoder may differ by.
TEST_F(DecodedImages, EveryTexelIsThePillowReadsAtEveryBitDepth) {
  std::ifstream listing(dir_ / "pixels.txt");
  int files = 0;
  for (std::string line; std::getline(listing, line); ++files) {
    std::istringstream words(line);
    std::string name;
    int width = 0, height = 0;
    words >> name >> width >> height;
    SCOPED_TRACE(name);
    const Ref<Texture2D> texture = Decode(ReadFile(dir_ / name));
    ASSERT_TRUE(texture);
    ASSERT_EQ(texture->width(), width);
    ASSERT_EQ(texture->height(), height);
    const std::vector<Color32> texels = texture->GetPixels32();
    const int tolerance = name.ends_with(".jpg") ? 2 : 0;
    int mismatches = 0;
    for (int i = 0; i < width * height; ++i) {
      int want[4];
      for (int& channel : want) words >> channel;
      // Pillow lists the top row first; a texture's row 0 is the bottom one.
      const Color32 got = texels[static_cast<size_t>((height - 1 - i / width) * width + i % width)];
      const int have[4] = {got.r, got.g, got.b, got.a};
      for (int c = 0; c < 4; ++c) {
        if (std::abs(have[c] - want[c]) > tolerance && mismatches++ < 3)
          ADD_FAILURE() << "pixel " << i << " channel " << c << ": " << have[c] << " where Pillow reads "
                        << want[c];
      }
    }
  }
  EXPECT_EQ(files, 53);
}

// A file whose data ends early is refused at every cut, and so is a header declaring a picture larger
// than its data can fill, before anything is allocated for it. Huffman codes take at least a bit for each
// 8x8 block, so a flat picture an encoder makes as small as it can is well within the bound.
TEST_F(DecodedImages, FilesThatEndEarlyOrClaimMoreThanTheyHoldAreRefused) {
  for (const char* name : {"baseline.jpg", "progressive.jpg", "grey.jpg", "type6_16bit.png",
                           "type3_2bit_trns.png", "magick_rgba16_interlaced.png"}) {
    SCOPED_TRACE(name);
    const std::string whole = ReadFile(dir_ / name);
    ASSERT_TRUE(Decode(whole));
    for (size_t cut = 0; cut < whole.size(); ++cut) EXPECT_FALSE(Decode(whole.substr(0, cut))) << cut;
  }
  // The frame header of a small JPEG rewritten to 8192x8192, and a PNG declaring it over three rows.
  std::string jpeg = ReadFile(dir_ / "baseline.jpg");
  const size_t frame = jpeg.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  jpeg.replace(frame + 5, 4, "\x20\x00\x20\x00");
  EXPECT_FALSE(Decode(jpeg));
  // Arithmetic coding lets a scan stop anywhere with the rest implied, so a picture of any size decodes
  // from any bytes, cut or not: the same file marked arithmetic-coded is refused.
  jpeg = ReadFile(dir_ / "baseline.jpg");
  jpeg[frame + 1] = '\xC9';
  EXPECT_FALSE(Decode(jpeg));
  EXPECT_FALSE(Decode(ReadFile(dir_ / "claims_8192.png")));
  // A flat picture that an encoder makes small is still whole.
  EXPECT_TRUE(Decode(ReadFile(dir_ / "flat.jpg")));
}

}  // namespace
}  // namespace quillon::engine
