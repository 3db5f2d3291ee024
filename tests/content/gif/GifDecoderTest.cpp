#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "base/Error.h"
#include "content/ContentTestSupport.h"
#include "content/formats/gif/GifData.h"
#include "content/formats/gif/GifDecoder.h"
#include "content/formats/gif/GifExtension.h"
#include "content/gif/GifWriter.h"

namespace quillon::testing {
namespace {

using engine::Color32;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

DecodeTextureData Job(std::vector<uint8_t> bytes, int32_t maxSize = 0) {
  DecodeTextureData job;
  job.gifByteData = std::move(bytes);
  job.maxSize = maxSize;
  return job;
}

/// Frames of `count` solid images, index k + 1 on a table where index i is (i, 0, 0).
GifFileSpec Solids(int count, int width, int height) {
  GifFileSpec spec;
  spec.width = width;
  spec.height = height;
  for (int i = 0; i < 16; ++i) spec.globalTable.push_back(static_cast<uint32_t>(i) << 16);
  for (int k = 0; k < count; ++k)
    spec.frames.push_back(SolidFrame(width, height, static_cast<uint8_t>(k + 1)));
  return spec;
}

// Pillow is the reference decoder: frame for frame, every opaque pixel's colour and every pixel's alpha
// agree, and so does each delay (a frame without a control block lasts 1/60 s, one of delay 0 lasts
// 0.1 s). The files cover a full code table with clear codes, one that stays full without a clear code,
// interlacing, local tables with transparency, gifsicle's cropped, transparent frames, offset frames of
// ImageMagick and gifsicle under every disposal method, the unspecified one included, a first frame
// without a control block, and transparent first frames, which show nothing where they are transparent.
TEST(GifDecoder, DecodesToPillowsPixels) {
  ScratchFolder folder;
  const char* source = std::getenv("QUILLON_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  Shell("/usr/bin/python3 " + std::string(source) + "/tests/content/gif/make_oracle_gifs.py " +
        folder.Path());
  for (const char* name :
       {"pillow_full_table", "pillow_interlaced", "pillow_local_tables", "gifsicle_optimized",
        "deferred_clear", "magick_dispose_undefined", "magick_dispose_none", "magick_dispose_background",
        "magick_dispose_previous", "gifsicle_dispose_none", "gifsicle_dispose_background",
        "gifsicle_dispose_previous", "gifsicle_merged", "gifsicle_first_without_control",
        "gifsicle_transparent_first", "pillow_transparent_first"}) {
    SCOPED_TRACE(name);
    std::istringstream header(ReadWhole(folder / (std::string(name) + ".txt")));
    int width = 0, height = 0, frames = 0;
    header >> width >> height >> frames;
    std::vector<float> delays;
    for (int milliseconds; header >> milliseconds;)
      delays.push_back(milliseconds < 0 ? 1.0f / 60.0f : milliseconds == 0 ? 0.1f : milliseconds / 1000.0f);
    std::string expected = ReadWhole(folder / (std::string(name) + ".rgba"));
    std::string gif = ReadWhole(folder / (std::string(name) + ".gif"));

    auto result = GifDecoder::DecodePartInTaskThread(Job(Bytes(gif)));
    ASSERT_TRUE(result);
    ASSERT_EQ(result->gifCount, frames);
    ASSERT_EQ(result->width, width);
    EXPECT_EQ(result->delayList, delays);
    size_t mismatches = 0;
    for (int k = 0; k < frames; ++k) {
      const auto& frame = result->colorList[static_cast<size_t>(k)];
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          // Pillow's rows run top first; ours bottom first.
          size_t at = ((static_cast<size_t>(k) * height + y) * width + x) * 4;
          const Color32& got = frame[static_cast<size_t>(height - 1 - y) * width + x];
          auto want = [&](int c) { return static_cast<uint8_t>(expected[at + c]); };
          bool same =
              got.a == want(3) && (got.a == 0 || (got.r == want(0) && got.g == want(1) && got.b == want(2)));
          if (!same && mismatches++ < 3) {
            ADD_FAILURE() << "frame " << k << " (" << x << ", " << y << "): got " << int(got.r) << ","
                          << int(got.g) << "," << int(got.b) << "," << int(got.a) << " want " << int(want(0))
                          << "," << int(want(1)) << "," << int(want(2)) << "," << int(want(3));
          }
        }
      }
    }
    EXPECT_EQ(mismatches, 0u);
  }
}

TEST(GifDecoder, PacksFramesIntoAnAtlasAndScalesItDown) {
  // Three 10 × 10 frames: a 2 × 2 grid, frame 0 at the bottom left, the top right cell transparent.
  auto job = Job(WriteGif(Solids(3, 10, 10)));
  auto atlas = GifDecoder::DecodePartInTaskThread(job);
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->sqrtNmb, 2);
  EXPECT_EQ(atlas->totalWidth, 20);
  EXPECT_EQ(atlas->totalHeight, 20);
  EXPECT_EQ(atlas->totalColors[0].r, 1);
  EXPECT_EQ(atlas->totalColors[15].r, 2);
  EXPECT_EQ(atlas->totalColors[15 * 20 + 5].r, 3);
  EXPECT_EQ(atlas->totalColors[15 * 20 + 15].a, 0);
  Ref<GifSpriteList> sprites = GifDecoder::DecodePartInMainThread(job, *atlas);
  ASSERT_EQ(sprites->frames.size(), 3u);
  EXPECT_EQ(sprites->frames[1].m_sprite->rect(), engine::Rect(10, 0, 10, 10));
  EXPECT_EQ(sprites->frames[2].m_sprite->rect(), engine::Rect(0, 10, 10, 10));
  EXPECT_EQ(sprites->frames[0].m_texture2d, sprites->frames[2].m_texture2d);
  EXPECT_EQ(sprites->frames[0].m_texture2d->Name(), "GifTextureAtlas");

  // Five 100 × 50 frames within 200: grid 3, 300 × 150 scaled by 1.5 to 200 × 100, cells of 67 × 33 cut
  // at the texture's edge.
  job = Job(WriteGif(Solids(5, 100, 50)), 200);
  atlas = GifDecoder::DecodePartInTaskThread(job);
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->totalWidth, 300);
  EXPECT_FLOAT_EQ(atlas->scale, 1.5f);
  EXPECT_EQ(atlas->finalWidth, 200);
  EXPECT_EQ(atlas->finalHeight, 100);
  sprites = GifDecoder::DecodePartInMainThread(job, *atlas);
  EXPECT_EQ(sprites->frames[0].m_sprite->rect(), engine::Rect(0, 0, 67, 33));
  EXPECT_EQ(sprites->frames[2].m_sprite->rect(), engine::Rect(134, 0, 66, 33));
  EXPECT_EQ(sprites->frames[4].m_sprite->rect(), engine::Rect(67, 33, 67, 33));
  EXPECT_EQ(sprites->frames[0].m_texture2d->width(), 200);

  // A maximum far below the frame size still leaves every side one pixel, inside the atlas.
  job = Job(WriteGif(Solids(3, 10, 10)), 1);
  atlas = GifDecoder::DecodePartInTaskThread(job);
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->finalWidth, 1);
  sprites = GifDecoder::DecodePartInMainThread(job, *atlas);
  for (const GifSprite& frame : sprites->frames) {
    EXPECT_EQ(frame.m_sprite->rect(), engine::Rect(0, 0, 1, 1));
  }
}

TEST(GifDecoder, ControlsGovernTheImageAfterThemAndFramesComposeByDisposal) {
  // A control extension belongs to the image it precedes: the only one, written before image 1, is image
  // 1's, and the images around it take the defaults, their transparency included.
  GifFileSpec spec = Solids(3, 2, 2);
  spec.frames[0].control = false;
  spec.frames[1].delay = 50;
  spec.frames[1].transparent = 2;
  spec.frames[2].control = false;
  spec.frames[2].indexes = {2, 2, 2, 2};
  auto frames = GifDecoder::DecodePartInTaskThread(Job(WriteGif(spec)));
  ASSERT_TRUE(frames);
  EXPECT_EQ(frames->delayList, (std::vector<float>{1.0f / 60.0f, 0.5f, 1.0f / 60.0f}));
  EXPECT_EQ(frames->colorList[0][0], Color32(1, 0, 0, 255));
  // All of image 1 is its transparent index 2, over image 0 restored to the background by default.
  EXPECT_EQ(frames->colorList[1][0], Color32(0, 0, 0, 255));
  EXPECT_EQ(frames->colorList[2][0], Color32(2, 0, 0, 255));  // index 2 is a colour again
  spec = Solids(1, 2, 2);
  spec.frames[0].delay = 0;
  frames = GifDecoder::DecodePartInTaskThread(Job(WriteGif(spec)));
  ASSERT_TRUE(frames);
  EXPECT_EQ(frames->delayList, (std::vector<float>{0.1f}));

  // 4 × 4 frames of one pixel each after a solid first, background index 9.
  spec = Solids(1, 4, 4);
  spec.background = 9;
  spec.frames[0].disposal = 1;
  auto dot = [](int x, int y, uint8_t index, int disposal, int transparent) {
    GifFrameSpec frame = SolidFrame(1, 1, index);
    frame.left = x;
    frame.top = y;
    frame.disposal = disposal;
    frame.transparent = transparent;
    return frame;
  };
  spec.frames.push_back(dot(0, 0, 5, 0, -1));
  spec.frames.push_back(dot(3, 0, 6, 3, 9));
  spec.frames.push_back(dot(1, 1, 7, 2, -1));
  spec.frames.push_back(dot(2, 2, 8, 0, -1));
  frames = GifDecoder::DecodePartInTaskThread(Job(WriteGif(spec)));
  ASSERT_TRUE(frames);
  auto pixel = [&](size_t frame, int x, int topRow) {
    return frames->colorList[frame][(3 - topRow) * 4 + x];
  };
  EXPECT_EQ(pixel(1, 0, 0), Color32(5, 0, 0, 255));  // disposal 1 before: drawn over frame 0
  EXPECT_EQ(pixel(1, 1, 1), Color32(1, 0, 0, 255));
  // Disposal 0 before: left in place, like 1.
  EXPECT_EQ(pixel(2, 3, 0), Color32(6, 0, 0, 255));
  EXPECT_EQ(pixel(2, 0, 0), Color32(5, 0, 0, 255));
  EXPECT_EQ(pixel(2, 1, 1), Color32(1, 0, 0, 255));
  // Disposal 3 before: the last frame's rectangle gets back what lay under it; the rest stays.
  EXPECT_EQ(pixel(3, 3, 0), Color32(1, 0, 0, 255));
  EXPECT_EQ(pixel(3, 0, 0), Color32(5, 0, 0, 255));
  EXPECT_EQ(pixel(3, 1, 1), Color32(7, 0, 0, 255));
  // Disposal 2 before: only the last frame's rectangle takes the background.
  EXPECT_EQ(pixel(4, 1, 1), Color32(9, 0, 0, 255));
  EXPECT_EQ(pixel(4, 0, 0), Color32(5, 0, 0, 255));
  EXPECT_EQ(pixel(4, 2, 2), Color32(8, 0, 0, 255));
}

TEST(GifDecoder, BadFilesFailWithoutHarm) {
  LogCapture log;
  auto decode = [](const std::vector<uint8_t>& bytes) {
    return GifDecoder::DecodePartInTaskThread(Job(bytes));
  };
  std::vector<uint8_t> good = WriteGif(Solids(2, 8, 8));

  EXPECT_FALSE(decode({}));
  EXPECT_TRUE(log.Contains("bytes is nothing."));
  EXPECT_FALSE(decode(Bytes(std::string("GIF90a\x01\x00\x01\x00\x00\x00\x00", 13))));
  EXPECT_TRUE(log.Contains("GIF version error.\nSupported only GIF87a or GIF89a."));
  EXPECT_TRUE(log.Contains("GIF header set error."));
  EXPECT_FALSE(decode(Bytes("PNG89a")));
  EXPECT_TRUE(log.Contains("This is not GIF image."));

  std::vector<uint8_t> unknown = good;
  unknown.insert(unknown.end() - 1, 0x99);
  EXPECT_FALSE(decode(unknown));
  EXPECT_TRUE(log.Contains("Infinite loop error."));

  // Data that ends inside a structure: the header, a sub-block, or the missing trailer.
  for (size_t cut : {size_t{5}, size_t{9}, good.size() / 2, good.size() - 1}) {
    SCOPED_TRACE(cut);
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<ptrdiff_t>(cut));
    EXPECT_THROW(decode(truncated), IndexError);
    EXPECT_FALSE(GifDecoder::GetTexture(truncated, engine::FilterMode::Bilinear,
                                        engine::TextureWrapMode::Clamp, false));
  }

  // Sizes that would drive allocations: checked before anything is decoded.
  GifFileSpec empty = Solids(1, 8, 8);
  empty.width = 0;
  EXPECT_FALSE(decode(WriteGif(empty)));
  EXPECT_TRUE(log.Contains("GIF canvas is empty."));
  std::vector<uint8_t> huge = good;
  huge[6] = huge[7] = huge[8] = huge[9] = 0xFF;  // 65535 × 65535
  EXPECT_FALSE(decode(huge));
  std::vector<uint8_t> wideCode = good;
  size_t codeSize = 13 + 16 * 3 + 8 + 10;  // header, table, control extension, image descriptor
  ASSERT_EQ(wideCode[codeSize], 8);
  wideCode[codeSize] = 12;
  EXPECT_FALSE(decode(wideCode));
  EXPECT_TRUE(log.Contains("minimum code size 12"));
}

// Damaged copies of a valid animation: every byte flip, cut or insertion either decodes, fails the parse,
// or throws IndexError; nothing else escapes and no frame has the wrong size.
TEST(GifDecoder, DamagedFilesOnlyFailCleanly) {
  GifFileSpec spec = Solids(3, 12, 9);
  spec.frames[1] = SolidFrame(5, 4, 7);
  spec.frames[1].left = 9;  // reaches past the canvas
  spec.frames[1].interlace = true;
  spec.frames[2].transparent = 2;
  const std::vector<uint8_t> good = WriteGif(spec);
  LogCapture log;
  std::mt19937 random(6105);
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> bytes = good;
    for (int edits = 1 + static_cast<int>(random() % 4); edits > 0; --edits) {
      size_t at = random() % bytes.size();
      switch (random() % 3) {
        case 0:
          bytes[at] = static_cast<uint8_t>(random());
          break;
        case 1:
          bytes.resize(std::max<size_t>(at, 1));
          break;
        default:
          bytes.insert(bytes.begin() + static_cast<ptrdiff_t>(at), static_cast<uint8_t>(random()));
      }
    }
    try {
      auto result = GifDecoder::DecodePartInTaskThread(Job(bytes, static_cast<int32_t>(random() % 40)));
      if (!result) continue;
      for (const auto& frame : result->colorList) {
        ASSERT_EQ(frame.size(), static_cast<size_t>(result->width) * result->height);
      }
      ASSERT_EQ(result->Atlas().size(), static_cast<size_t>(result->finalWidth) * result->finalHeight);
    } catch (const IndexError&) {
    }
  }
}

TEST(GifDecoder, LzwOddities) {
  GifImageBlock image;
  image.m_imageWidth = 4;
  image.m_imageHeight = 2;
  image.m_lzwMinimumCodeSize = 2;
  // Codes of 3 bits: clear (4), 1, then 6 = the code being made (1 1), then end (5) before 8 indexes.
  auto pack = [](std::initializer_list<std::pair<uint32_t, int>> codes) {
    std::vector<uint8_t> bytes;
    uint32_t buffer = 0;
    int bits = 0;
    for (auto [code, width] : codes) {
      buffer |= code << bits;
      bits += width;
      while (bits >= 8) {
        bytes.push_back(static_cast<uint8_t>(buffer));
        buffer >>= 8;
        bits -= 8;
      }
    }
    if (bits > 0) bytes.push_back(static_cast<uint8_t>(buffer));
    return bytes;
  };
  image.m_imageData = pack({{4, 3}, {1, 3}, {6, 3}, {2, 3}, {5, 4}});
  LogCapture log;
  EXPECT_EQ(GifDecoder::GetDecodedData(image), (std::vector<uint8_t>{1, 1, 1, 2, 0, 0, 0, 0}));
  EXPECT_TRUE(log.Contains("early stop code."));

  // Interlaced rows come back top to bottom.
  image.m_imageWidth = 1;
  image.m_imageHeight = 5;
  image.m_interlaceFlag = true;
  image.m_imageData = pack({{4, 3}, {0, 3}, {3, 3}, {2, 3}, {1, 4}, {1, 4}});  // 4 bits from table size 8
  EXPECT_EQ(GifDecoder::GetDecodedData(image), (std::vector<uint8_t>{0, 1, 2, 1, 3}));

  const std::vector<uint8_t> bits{0b1011'0110, 0b0000'0001};
  struct Case {
    int64_t start;
    int32_t count;
    uint32_t value;
  };
  for (Case c : {Case{0, 3, 0b110}, Case{4, 5, 0b11011}, Case{8, 8, 1}, Case{14, 8, 0}, Case{0, 0, 0}}) {
    EXPECT_EQ(GifExtension::GetNumeral(bits, c.start, c.count), c.value) << c.start << " " << c.count;
  }
  EXPECT_THROW(GifExtension::GetNumeral(bits, 0, 33), ArgumentError);
}

TEST(GifDecoder, PerFrameTexturesAndTheFirstFrameAlone) {
  std::vector<uint8_t> bytes = WriteGif(Solids(2, 3, 2));
  Ref<GifSpriteList> list = GifDecoder::GetGifTexturesList(bytes, engine::FilterMode::Point,
                                                           engine::TextureWrapMode::Repeat, false);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->frames.size(), 2u);
  EXPECT_NE(list->frames[0].m_texture2d, list->frames[1].m_texture2d);
  EXPECT_EQ(list->frames[1].m_texture2d->Name(), "GifTexture");
  EXPECT_EQ(list->frames[1].m_texture2d->filterMode, engine::FilterMode::Point);
  EXPECT_EQ(list->frames[1].m_texture2d->GetPixels32()[0], Color32(2, 0, 0, 255));
  EXPECT_EQ(list->frames[1].m_sprite->rect(), engine::Rect(0, 0, 3, 2));
  Ref<engine::Texture2D> first =
      GifDecoder::GetTexture(bytes, engine::FilterMode::Bilinear, engine::TextureWrapMode::Clamp, false);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetPixels32()[5], Color32(1, 0, 0, 255));
  GifData data;
  ASSERT_TRUE(SetGifData(bytes, data, false));
  EXPECT_EQ(data.signature(), "GIF");
  EXPECT_EQ(data.version(), "89a");
}

}  // namespace
}  // namespace quillon::testing
