/*
 * Checks picture loading from scripts: over HTTP through a disk cache, from files, and from bytes
 * in memory. The fixture builds a scratch folder holding the served files, the server's working
 * files and the persistent data, then hands the image component and server address to Lua.
 * Requests answer through callbacks, so a test runs a script that sets the global done and pumps
 * the downloader and task queues by hand until it appears. Afterwards the cache folder is listed
 * to see what was kept. Static settings changed on the way are put back by the fixture's
 * destructor.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "content/download/AsyncImageDownload.h"
#include "content/files/FileTool.h"
#include "content/gif/GifWriter.h"
#include "core/config/GameConfig.h"
#include "core/tasks/AsyncTaskManager.h"
#include "core/tasks/TaskManager.h"
#include "platform/engine/CoreTypes.h"
#include "platform/engine/assets/ImageConversion.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/settings/QualitySettings.h"
#include "platform/engine/scene/ContentTypes.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/State.h"
#include "scripting/binders/BinderGroups.h"
#include "support/NginxServer.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

// Replaces a file that already exists, so an empty string truncates it. The stream is a temporary
// and closes at the end of its statement, so the bytes are written out before the function
// returns.
void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

/// Scripts fetch pictures through a per-role cache from an nginx on loopback serving a 3 × 2 PNG, bytes
/// that are no picture and nothing else.
class ImageDownload : public ::testing::Test {
 protected:
  // The order matters: types are registered before objects are made, the served files exist before
  // the server starts, and the data path is set before a script calls init, which builds the cache
  // path from it.
  ImageDownload() {
    engine::RegisterCoreTypes();
    engine::RegisterContentTypes();
    Ref<engine::Texture2D> picture = MakeRef<engine::Texture2D>(3, 2);
    Write(root_ / "www" / "a.png", engine::ImageConversion::EncodeToPNG(*picture));
    Write(root_ / "www" / "bad.png", "not a picture");
    server_ = std::make_unique<testing::NginxServer>((root_ / "www").string(), (root_ / "nginx").string());
    GameConfig::persistentDataPath = (root_ / "data").string();
    object_ = engine::GameObject::Create("images");
    downloader_ = object_->AddComponent<HttpDownloader>();
    // Start, Update and OnDestroy are called by hand, because these tests never step the engine
    // loop.
    downloader_->Start();
    Ref<AsyncImageDownload> images = object_->AddComponent<AsyncImageDownload>();
    lua::DelegateDictionary::Clear();
    LuaCustomBind::Bind(state.Raw());
    // Values passed to Invoke arrive as the chunk's "...", which puts C++ objects and strings into
    // globals without quoting them in source text.
    state.Load("images, server = ...", "=set")->Invoke(images, server_->Http());
  }
  // The state closes first, since its globals refer to the objects destroyed next. The data path
  // and default format are static and would otherwise carry over into the next test.
  ~ImageDownload() override {
    state.Close();
    downloader_->OnDestroy();
    engine::EngineObject::DestroyImmediate(object_);
    GameConfig::persistentDataPath.clear();
    AsyncImageDownload::defaultFormat = engine::TextureFormat::RGB565;
    loop_.reset();
    fs::remove_all(root_);
  }

  /// Runs frames until the script sets `done`, for at most five seconds.
  bool RunUntilDone(const std::string& code) {
    // Clearing done first keeps the answer of an earlier request from ending this wait at once. As
    // nil means "not yet", a callback that may receive nil has to store something else, hence "s
    // or false" in the tests.
    state.DoString("done = nil\n" + code);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!state.Load("return done ~= nil", "=done")->Call<bool>()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // A request passes through the downloader, the tasks handed back to the main thread and the
      // task manager, so the three are pumped in turn. The short sleep gives the server and
      // background work real time to proceed.
      downloader_->Update();
      AsyncTaskManager::UpdateInMainThread();
      TaskManager::Instance()->Update();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Lua does the formatting, so a float with a whole value reads "3.0", an integer "4" and a
  // missing value "nil".
  std::string Text(const std::string& expression) {
    return state.Load("return tostring(" + expression + ")", "=q")->Call<std::string>();
  }
  // Lists the folder of role r1 alone, in no particular order. The iterator throws if the folder
  // does not exist, so init('r1') must have run.
  std::vector<std::string> CacheFiles() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_ / "data" / "ImageCache" / "r1"))
      names.push_back(entry.path().filename().string());
    return names;
  }

  // The process id keeps test processes running at the same time out of each other's folders.
  fs::path root_ = fs::temp_directory_path() / ("quillon-image-download-" + std::to_string(getpid()));
  // Held by pointer so that the destructor can end the loop at a chosen point, after the object is
  // destroyed.
  std::unique_ptr<engine::EngineLoop> loop_ = std::make_unique<engine::EngineLoop>();
  std::unique_ptr<testing::NginxServer> server_;
  Ref<engine::GameObject> object_;
  Ref<HttpDownloader> downloader_;
  lua::State state;
};

TEST_F(ImageDownload, APictureIsFetchedOnceIntoTheRolesCacheAndFailuresLeaveNoEntry) {
  state.Load("images.httpDownloader = ...", "=set")->Invoke(downloader_);
  state.DoString("images:init('r1')");
  EXPECT_EQ(Text("images.rootPath"), GameConfig::persistentDataPath + "/ImageCache/r1/");
  EXPECT_TRUE(fs::is_directory(root_ / "data" / "ImageCache" / "r1"));

  // An empty URL answers with no argument at all, and never inside the call.
  ASSERT_TRUE(
      RunUntilDone("images:LoadSprite('', function(...) done = select('#', ...) end)\n"
                   "early = done"));
  // select('#', ...) tells a call without arguments (0) from a call with one nil (1). The second
  // check reads what done held right after LoadSprite returned.
  EXPECT_EQ(Text("done"), "0");
  EXPECT_EQ(Text("early"), "nil");

  ASSERT_TRUE(RunUntilDone("images:LoadSprite(server .. '/a.png', function(s) done = s end)"));
  EXPECT_EQ(Text("done.rect.width") + "x" + Text("done.rect.height"), "3.0x2.0");
  // The cache key is the MD5 of the full URL, server address included, not of the picture's bytes.
  const std::string name = FileTool::GetTextMD5(server_->Http() + "/a.png");
  EXPECT_EQ(CacheFiles(), std::vector<std::string>{name}) << "only the whole picture, under its URL's MD5";

  // The second request reads the cache: the server's copy no longer decodes.
  Write(root_ / "www" / "a.png", "spoiled");
  // Were the server asked again, "spoiled" would fail to decode and done would be false.
  ASSERT_TRUE(RunUntilDone("images:LoadSprite(server .. '/a.png', function(s) done = s or false end)"));
  EXPECT_NE(Text("done"), "false");

  // Undecodable and missing pictures give nil and leave no cache entry or partial file.
  ASSERT_TRUE(RunUntilDone("images:LoadSprite(server .. '/bad.png', function(s) done = s or false end)"));
  EXPECT_EQ(Text("done"), "false");
  ASSERT_TRUE(RunUntilDone("images:LoadSprite(server .. '/none.png', function(s) done = s or false end)"));
  EXPECT_EQ(Text("done"), "false");
  // The list is compared whole, so a leftover from bad.png or none.png would show up next to the
  // one good entry.
  EXPECT_EQ(CacheFiles(), std::vector<std::string>{name});

  // An empty cache entry is deleted and answers nil; the next request downloads again.
  Write(root_ / "data" / "ImageCache" / "r1" / name, "");
  ASSERT_TRUE(RunUntilDone("images:LoadSprite(server .. '/a.png', function(s) done = s or false end)"));
  EXPECT_EQ(Text("done"), "false");
  EXPECT_TRUE(CacheFiles().empty());

  // Another role has its own folder; the first keeps its files.
  state.DoString("images:init('r2')");
  // Calling init again on the same component switches it to another role.
  EXPECT_TRUE(fs::is_directory(root_ / "data" / "ImageCache" / "r2"));
}

TEST_F(ImageDownload, FilesDecodeIntoTheDefaultFormatAndAMisspeltFormatChangesNothing) {
  Write(root_ / "pic.png", engine::ImageConversion::EncodeToPNG(*MakeRef<engine::Texture2D>(4, 4)));
  state.Load("path = ...", "=set")->Invoke((root_ / "pic.png").string());
  // The misspelt name raises no error in the script; the default simply stays RGB565.
  state.DoString("Quillon.AsyncImageDownload.SetDefaultTextureFormat('RGB656')");
  EXPECT_EQ(AsyncImageDownload::defaultFormat, engine::TextureFormat::RGB565);
  state.DoString("t = Quillon.AsyncImageDownload.LoadTextureFromFile(path)");
  EXPECT_EQ(Text("t.width"), "4");
  // Both sides are turned into text by Lua, so the comparison does not depend on how an enum value
  // prints.
  EXPECT_EQ(Text("t.format"), Text("Engine.TextureFormat.RGB565"));
  state.DoString("Quillon.AsyncImageDownload.SetDefaultTextureFormat('RGBA32')");
  EXPECT_EQ(AsyncImageDownload::defaultFormat, engine::TextureFormat::RGBA32);
  ASSERT_TRUE(
      RunUntilDone("Quillon.AsyncImageDownload.LoadSpriteFromFileAsync(path, function(s) done = s end)"));
  EXPECT_EQ(Text("done.pivot.x") + "," + Text("done.pivot.y"), "0.0,0.0");

  // A file that is no picture is left alone outside the cache folder.
  Write(root_ / "bad.png", "nope");
  state.Load("bad = ...", "=set")->Invoke((root_ / "bad.png").string());
  EXPECT_EQ(Text("Quillon.AsyncImageDownload.LoadTextureFromFile(bad)"), "nil");
  EXPECT_TRUE(fs::exists(root_ / "bad.png"));
}

TEST_F(ImageDownload, GifBytesTakeTheGifDecoderAndLinearColourConvertsOnlyDecodedPictures) {
  // A 2 × 1 GIF of mid grey and red, and a 1 × 1 PNG of mid grey with some transparency.
  testing::GifFileSpec gif{.width = 2, .height = 1, .globalTable = {0x808080, 0xff0000}};
  // The indexes pick from the colour table: the left pixel is grey (0), the right one red (1).
  gif.frames.push_back({.width = 2, .height = 1, .indexes = {0, 1}});
  const std::vector<uint8_t> gifBytes = testing::WriteGif(gif);
  Ref<engine::Texture2D> picture = MakeRef<engine::Texture2D>(1, 1);
  const std::vector<engine::Color32> texel{engine::Color32(128, 128, 128, 200)};
  picture->SetPixels32(texel);
  // Both pictures travel as strings with a length, so zero bytes inside them survive the way into
  // Lua.
  state.Load("gif, png = ...", "=set")
      ->Invoke(std::string(gifBytes.begin(), gifBytes.end()), engine::ImageConversion::EncodeToPNG(*picture));
  // RGBA32 keeps eight bits a channel and alpha. In RGB565 the alpha of 200 would be lost and 128
  // rounded, and the tight tolerances below would not hold.
  state.DoString("Quillon.AsyncImageDownload.SetDefaultTextureFormat('RGBA32')");
  // Overwrites g and p, so the checks after a call see the textures decoded under the colour space
  // then in force.
  const auto decode = [&] {
    state.DoString(
        "g = Quillon.AsyncImageDownload.LoadTextureFromData(gif, 'a.gif')\n"
        "p = Quillon.AsyncImageDownload.LoadTextureFromData(png, 'p.png')");
  };

  decode();
  // The GIF decoder gives its own texture name; the 'a.gif' passed in does not appear.
  EXPECT_EQ(Text("g.name") + " " + Text("g.width") + "x" + Text("g.height"), "GifTexture 2x1");
  EXPECT_EQ(Text("g.filterMode"), Text("Engine.FilterMode.Bilinear"));
  EXPECT_EQ(Text("g.wrapMode"), Text("Engine.TextureWrapMode.Clamp"));
  EXPECT_EQ(Text("g:GetPixel(1, 0).r"), "1.0");
  EXPECT_NEAR(std::stod(Text("p:GetPixel(0, 0).g")), 128.0 / 255.0, 1e-6);
  EXPECT_FALSE(state.Load("return p", "=p")->Call<Ref<engine::Texture2D>>()->isLinear());

  // Rendering in linear colour, decoded pictures arrive converted from sRGB, alpha kept; GIF frames do not.
  {
    // The colour space is a global setting. Restoring it in a destructor puts Gamma back even if
    // decoding throws.
    struct LinearColour {
      LinearColour() { engine::QualitySettings::SetActiveColorSpace(engine::ColorSpace::Linear); }
      ~LinearColour() { engine::QualitySettings::SetActiveColorSpace(engine::ColorSpace::Gamma); }
    } linear;
    decode();
  }
  EXPECT_TRUE(state.Load("return p", "=p")->Call<Ref<engine::Texture2D>>()->isLinear());
  // 128 / 255 = 0.502 in sRGB is ((0.502 + 0.055) / 1.055)^2.4 = 0.216 in linear light. The
  // tolerance leaves room for rounding to eight bits: 55 / 255 = 0.2157.
  for (const char* channel : {"r", "g", "b"})
    EXPECT_NEAR(std::stod(Text(std::string("p:GetPixel(0, 0).") + channel)), 0.2159, 0.005) << channel;
  // Alpha is not a colour channel and keeps 200 / 255, while the GIF's grey stays at its sRGB
  // value.
  EXPECT_NEAR(std::stod(Text("p:GetPixel(0, 0).a")), 200.0 / 255.0, 1e-6);
  EXPECT_NEAR(std::stod(Text("g:GetPixel(0, 0).r")), 128.0 / 255.0, 1e-6);
  EXPECT_EQ(Text("p.format"), Text("Engine.TextureFormat.RGBA32"));
}

}  // namespace
}  // namespace quillon
