/*
 * Tests the way from an image file on disk to frames shown on an Image. Loading is asynchronous:
 * pool threads do the work, and the callback arrives while DrainUntil pumps the two task managers
 * on the test's thread. Load wraps this into a blocking call that returns the received list, empty
 * when nothing could be read. Playback is then driven by fixed loop steps, so the frame changes
 * can be counted exactly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <png.h>
#include <unistd.h>

#include "content/formats/gif/GifTool.h"
#include "content/gif/GifWriter.h"
#include "core/tasks/AsyncTaskManager.h"
#include "core/tasks/TaskManager.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/UiRaster.h"
#include "platform/engine/ui/Image.h"
#include "ui/gif/GifPlayer.h"

namespace quillon {
namespace {

using namespace engine;
using engine::testing::EngineTest;

/// The update loop's share of a frame until `done` holds: pool jobs run on real threads.
bool DrainUntil(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  // The steady clock is not moved by changes to the system time, so the limit holds.
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    // Looked at between updates, after the condition: work that is already done returns true even
    // with the time used up.
    if (std::chrono::steady_clock::now() > deadline) return false;
    AsyncTaskManager::UpdateInMainThread();
    TaskManager::Instance()->Update();
    std::this_thread::yield();
  }
  return true;
}

// Returns void because the fatal assertion inside it requires that.
void WritePng(const Texture2D& texture, const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(texture.width());
  image.height = static_cast<png_uint_32>(texture.height());
  image.format = PNG_FORMAT_RGBA;
  // The negative stride tells libpng that the buffer starts with the bottom row, as the texture
  // stores it; a positive one would write the picture upside down.
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, texture.GetRawTextureData().data(),
                                      -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image)), nullptr));
}

class GifPlayback : public EngineTest {
 protected:
  GifPlayback() { std::filesystem::create_directories(folder); }
  ~GifPlayback() override { std::filesystem::remove_all(folder); }

  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = folder + "/" + name;
    // The unnamed stream closes at the end of the statement, so the file is complete before a
    // loader opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  /// Loads a file and waits for the callback; the frames it received.
  Ref<GifSpriteList> Load(const std::string& path, bool isAtlas) {
    // Kept apart from `frames` because a failed load also calls back, with an empty list; waiting
    // for `frames` alone would run into the time limit.
    bool called = false;
    Ref<GifSpriteList> frames;
    GifTool::LoadGifTexturesFromFile(
        path, Delegate<void(Ref<GifSpriteList>)>::FromCallable([&](Ref<GifSpriteList> got) {
          called = true;
          frames = got;
        }),
        isAtlas, 0);
    EXPECT_TRUE(DrainUntil([&] { return called; })) << path;
    return frames;
  }

  // The process id keeps test processes that run side by side from deleting each other's files. As
  // a member initialiser it is set before the constructor creates the folder.
  std::string folder =
      (std::filesystem::temp_directory_path() / ("gif-playback-" + std::to_string(::getpid()))).string();
};

std::vector<uint8_t> TwoFrames() {
  quillon::testing::GifFileSpec spec;
  spec.width = 4;
  spec.height = 2;
  spec.globalTable = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  spec.frames = {quillon::testing::SolidFrame(4, 2, 0), quillon::testing::SolidFrame(4, 2, 1)};
  // GIF delays count hundredths of a second, so 10 is the 0.1 s that the tests expect.
  spec.frames[0].delay = 10;
  spec.frames[1].delay = 10;
  return quillon::testing::WriteGif(spec);
}

TEST_F(GifPlayback, LoadsGifsPngsAndNothingByFile) {
  EXPECT_FALSE(GifTool::IsGif(std::vector<uint8_t>{'G', 'I', 'F'}));
  EXPECT_TRUE(GifTool::IsGif(std::vector<uint8_t>{'G', 'I', 'F', '8'}));

  std::string gif = Write("two.gif", TwoFrames());
  for (bool atlas : {true, false}) {
    Ref<GifSpriteList> frames = Load(gif, atlas);
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->frames.size(), 2u);
    EXPECT_FLOAT_EQ(frames->frames[1].m_delaySec, 0.1f);
    // In an atlas both frames lie on one shared texture; otherwise each has its own.
    EXPECT_EQ(frames->frames[0].m_texture2d == frames->frames[1].m_texture2d, atlas);
  }

  // A PNG is one still frame of delay 0; a missing file is nothing.
  Ref<Texture2D> picture = MakeRef<Texture2D>(3, 2, TextureFormat::RGBA32, false);
  // Marks the bottom-left corner. Finding it again as pixel 0 after loading shows that rows are
  // not flipped on the way through the file.
  picture->SetPixel(0, 0, Color(1, 0, 0, 1));
  std::string png = folder + "/still.png";
  WritePng(*picture, png);
  Ref<GifSpriteList> still = Load(png, true);
  ASSERT_TRUE(still);
  ASSERT_EQ(still->frames.size(), 1u);
  EXPECT_EQ(still->frames[0].m_delaySec, 0);
  EXPECT_EQ(still->frames[0].m_texture2d->width(), 3);
  EXPECT_EQ(still->frames[0].m_texture2d->GetPixels32()[0], Color32(255, 0, 0, 255));
  EXPECT_FALSE(Load(folder + "/missing.gif", true));

  // A truncated GIF reaches the callback with nothing in both forms.
  std::vector<uint8_t> cut = TwoFrames();
  // The GIF trailer is a single byte, so cutting six also damages what stands before it.
  cut.resize(cut.size() - 6);
  std::string truncated = Write("cut.gif", cut);
  EXPECT_FALSE(Load(truncated, true));
  EXPECT_FALSE(Load(truncated, false));
}

TEST_F(GifPlayback, PlayerCyclesFramesAtTheirDelays) {
  Ref<GameObject> object = GameObject::Create("gif");
  Ref<Image> image = object->AddComponent<Image>();
  Ref<GifPlayer> player = object->AddComponent<GifPlayer>();
  loop->Step(0.04f);
  EXPECT_FALSE(player->canPlay);  // no path: nothing loads

  Ref<GifSpriteList> frames = Load(Write("two.gif", TwoFrames()), true);
  ASSERT_TRUE(frames);
  player->SetGifTexureList(frames);
  EXPECT_EQ(image->sprite(), frames->frames[0].m_sprite);
  std::vector<int> shown;
  for (int i = 0; i < 7; ++i) {
    loop->Step(0.04f);
    // 1 means any sprite other than the first, which with two frames is the second.
    shown.push_back(image->sprite() == frames->frames[0].m_sprite ? 0 : 1);
  }
  // Frame 0 again at once, then a change every third engine frame.
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 1, 1, 1, 0}));

  player->SetGifTexureList(nullptr);
  EXPECT_TRUE(player->canPlay);  // an empty list keeps the animation going

  // A player destroyed while its file loads is left alone by the late callback.
  Ref<GifPlayer> late = GameObject::Create("late")->AddComponent<GifPlayer>();
  late->gifPath = folder + "/two.gif";
  late->InitGif();
  // Nothing pumps the task managers between InitGif and this line, so the callback cannot have
  // been delivered yet and meets a player that is gone.
  EngineObject::DestroyImmediate(late->GetGameObject());
  // The condition is never true, so this pumps for the full 300 ms and its false result is
  // expected. The test passes by getting through it without a crash.
  DrainUntil([] { return false; }, std::chrono::milliseconds(300));
}

}  // namespace
}  // namespace quillon
