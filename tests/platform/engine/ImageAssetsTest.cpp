#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/CoreTypes.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/BundleFile.h"
#include "platform/engine/assets/TgaFile.h"
#include "platform/engine/scene/ContentTypes.h"
#include "platform/engine/ui/Sprite.h"

namespace quillon::engine {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Image files as a paint tool writes them, each 3 x 2 pixels with a different colour in every corner,
/// and Pillow's own reading of each: "name r g b a ..." with the top row first.
class ImageAssets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterCoreTypes();
    RegisterContentTypes();
    fs::create_directories(dir_);
    std::ofstream(dir_ / "make.py") << R"(
import sys
from PIL import Image
out = sys.argv[1]
rgba = Image.new('RGBA', (3, 2))
rgba.putdata([(255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255),
              (255, 255, 0, 128), (0, 255, 255, 255), (255, 0, 255, 0)])
rgb = rgba.convert('RGB')
images = {
    'rgba.png': (rgba, {}), 'rgb.png': (rgb, {}), 'photo.jpg': (rgb, {'quality': 100, 'subsampling': 0}),
    'rgba.tga': (rgba, {}), 'rle.tga': (rgb, {'compression': 'tga_rle'}),
    'top.tga': (rgba, {'orientation': 1}), 'grey.tga': (rgb.convert('L'), {}),
}
with open(out + '/pixels.txt', 'w') as listing:
    for name, (image, options) in images.items():
        image.save(out + '/' + name, **options)
        read = Image.open(out + '/' + name).convert('RGBA')
        listing.write(name + ' ' + ' '.join('%d %d %d %d' % p for p in read.getdata()) + '\n')
)";
    const std::string command = "/usr/bin/python3 " + (dir_ / "make.py").string() + " " + dir_.string();
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  void TearDown() override { AssetBundle::UnloadAllAssetBundles(true); }

  static inline const fs::path dir_ = fs::temp_directory_path() / ("images-" + std::to_string(getpid()));
};

TEST_F(ImageAssets, EveryImageFileLoadsAsItsTextureAndAsASpriteOfTheWholePicture) {
  std::ifstream listing(dir_ / "pixels.txt");
  BundleWriter writer("art");
  std::vector<std::pair<std::string, std::vector<int>>> expected;
  for (std::string line; std::getline(listing, line);) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    std::vector<int> channels;
    for (int value; words >> value;) channels.push_back(value);
    writer.Add("art/" + name, "Engine.Texture2D", Read(dir_ / name));
    expected.emplace_back(name, std::move(channels));
  }
  ASSERT_EQ(expected.size(), 7u);
  writer.Add("art/notanimage.png", "Engine.Texture2D", "GIF89a");
  const Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory(writer.Bytes());
  ASSERT_TRUE(bundle);

  for (const auto& [name, channels] : expected) {
    SCOPED_TRACE(name);
    const Ref<Texture2D> texture = bundle->LoadAsset<Texture2D>(name);
    ASSERT_TRUE(texture);
    EXPECT_EQ(bundle->LoadAsset(name), texture);  // untyped, an image is its texture
    ASSERT_EQ(texture->width(), 3);
    ASSERT_EQ(texture->height(), 2);
    // JPEG is lossy, and two readers of it may round apart; the other files are exact.
    const float tolerance = name.ends_with(".jpg") ? 6.5f / 255 : 0.5f / 255;
    for (int i = 0; i < 6; ++i) {
      // Pillow lists the top row first; a texture's row 0 is the bottom one.
      const Color texel = texture->GetPixel(i % 3, 1 - i / 3);
      const Color want(channels[i * 4] / 255.0f, channels[i * 4 + 1] / 255.0f, channels[i * 4 + 2] / 255.0f,
                       channels[i * 4 + 3] / 255.0f);
      EXPECT_NEAR(texel.r, want.r, tolerance) << "pixel " << i;
      EXPECT_NEAR(texel.g, want.g, tolerance) << "pixel " << i;
      EXPECT_NEAR(texel.b, want.b, tolerance) << "pixel " << i;
      EXPECT_NEAR(texel.a, want.a, tolerance) << "pixel " << i;
    }
    const Ref<Sprite> sprite = bundle->LoadAsset<Sprite>(name);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), texture);
    EXPECT_EQ(sprite->rect().width, 3.0f);
    EXPECT_EQ(sprite->rect().height, 2.0f);
    EXPECT_EQ(sprite->pivot(), Vector2(1.5f, 1.0f));
    EXPECT_EQ(sprite->Name(), texture->Name());
    EXPECT_EQ(bundle->LoadAsset<Sprite>("art/" + name), sprite);
  }
  EXPECT_EQ(bundle->LoadAllAssets(&Sprite::StaticType()).size(), 7u);
  EXPECT_EQ(bundle->LoadAsset("notanimage.png"), nullptr);  // logged, not thrown

  // Unloading with its objects takes the sprites along with the textures.
  const Ref<Sprite> kept = bundle->LoadAsset<Sprite>("rgba.png");
  bundle->Unload(true);
  EXPECT_FALSE(kept);
}

/// An 18-byte TGA header: true colour of 24 bits, 1 x 1 pixels, unless the caller changes a byte.
std::string TgaHeader(std::initializer_list<std::pair<size_t, uint8_t>> changes) {
  std::string header(18, '\0');
  header[2] = 2;
  header[12] = header[14] = 1;
  header[16] = 24;
  for (const auto& [at, value] : changes) header[at] = static_cast<char>(value);
  return header;
}

// A TGA file is refused, never read past its end, whatever its header declares, and wherever it is cut.
TEST_F(ImageAssets, TgaFilesThatDoNotHoldWhatTheirHeadersDeclareAreRefused) {
  const std::pair<const char*, std::string> lies[] = {
      {"a colour map of 65535 entries", TgaHeader({{1, 1}, {5, 0xFF}, {6, 0xFF}, {7, 32}})},
      {"an image ID of 255 bytes", TgaHeader({{0, 255}})},
      {"an ID and a colour map, run-length pixels", TgaHeader({{0, 9}, {1, 1}, {2, 10}, {5, 0x40}, {7, 24}})},
      {"8192 x 8192 plain pixels", TgaHeader({{12, 0}, {13, 0x20}, {14, 0}, {15, 0x20}}) + "abc"},
      {"8192 x 8192 run-length pixels",
       TgaHeader({{2, 10}, {12, 0}, {13, 0x20}, {14, 0}, {15, 0x20}}) + std::string("\xFF\x01\x02\x03", 4)},
      {"grey of 8192 x 1 in one short packet",
       TgaHeader({{2, 11}, {16, 8}, {12, 0}, {13, 0x20}}) + "\x85\x07"},
  };
  for (const auto& [what, bytes] : lies) EXPECT_THROW(DecodeTgaFile(bytes), FormatError) << what;

  // Pillow's files end in a 26-byte footer that the pixels do not need; any cut before it is refused.
  for (const char* name : {"rgba.tga", "rle.tga", "top.tga", "grey.tga"}) {
    const std::string whole = Read(dir_ / name);
    ASSERT_GT(whole.size(), 18u + 26u) << name;
    EXPECT_NO_THROW(DecodeTgaFile(whole)) << name;
    for (size_t cut = 0; cut < whole.size() - 26; ++cut)
      EXPECT_THROW(DecodeTgaFile(std::string_view(whole).substr(0, cut)), FormatError)
          << name << " cut " << cut;
  }
}

}  // namespace
}  // namespace quillon::engine
