#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "e2e/Shell.h"
#include "support/NginxServer.h"

namespace {

namespace fs = std::filesystem;

using quillon::testing::Outcome;
using quillon::testing::Shell;
using quillon::testing::Write;

// Reads one file of each folder that the client reads by path: the start scene's look preset, a file the
// scripts name themselves, and a video as the player copies it out before playing.
constexpr const char* kMain = R"(
function Main()
  local presets = Quillon.Enviroment.SceneEffectManager.instance
  print("preset " .. tostring(presets:TryLoadCurrentSceneData()) .. " " .. tostring(presets.defaultEffect))
  print("notes " .. tostring(Quillon.FileTool.ReadAllTextInCacheOrPackage("data/notes.txt")))
  local video = Quillon.FileSystem.ExtractFile("video/intro.mp4", false)
  print("video " .. tostring(video and Quillon.FileTool.ReadAllTextSafe(video)))
  Engine.Application.Quit()
end
)";

class PackedFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(dir_);
    fs::create_directories(www_);
    server_ = std::make_unique<quillon::testing::NginxServer>(www_, dir_ / "nginx");
  }
  void TearDown() override {
    server_.reset();
    fs::remove_all(dir_);
  }

  /// A source made from the minimal sample that updates from the server and runs kMain.
  fs::path Source(const std::string& name) {
    const fs::path source = dir_ / name;
    fs::copy(fs::path(QUILLON_SAMPLES) / "minimal", source, fs::copy_options::recursive);
    Write(
        source / "game-config.cfg",
        R"({"enableHostHotUpdate": true, "servers": [{"name": "en", "channels": "zv_release", "patchURL": ")" +
            server_->Https() + "/{1}/AssetBundles/{2}\"}]}");
    Write(source / "scripts" / "Main.lua", kMain);
    return source;
  }
  Outcome Pack(const fs::path& source, const fs::path& package) {
    return Shell(std::string(QUILLON_PACK) + " build " + source.string() + " " + package.string());
  }
  Outcome Play(const fs::path& package, const fs::path& data) {
    return quillon::testing::ShellUntil("SSL_CERT_FILE=" + server_->Authority() + " " +
                                            std::string(QUILLON_PLAYER) + " " + package.string() +
                                            " --headless --frames 50000000 --data " + data.string(),
                                        "");
  }

  fs::path dir_ = fs::temp_directory_path() / ("e2e-folders-" + std::to_string(getpid()));
  fs::path www_ = dir_ / "www";
  std::unique_ptr<quillon::testing::NginxServer> server_;
};

TEST_F(PackedFolders, EachFolderTheClientReadsIsPackedPlayedAndBroughtByAPatch) {
  const fs::path bare = Source("bare");
  const fs::path full = Source("full");
  Write(full / "sceneeffect/Entry.cfg", R"({"defaultEffect": "dusk", "effects": {"dusk": {"datas": []}}})");
  Write(full / "data/notes.txt", "meadow notes");
  Write(full / "video/Intro.mp4", "not really a video");
  Write(full / "art-source/sky.xcf", "layers");

  const Outcome packed = Pack(full, dir_ / "full-package");
  ASSERT_EQ(packed.exitCode, 0) << packed.output;
  EXPECT_TRUE(packed.Says("warning: art-source/ is not packed")) << packed.output;
  EXPECT_EQ(packed.Count("warning:"), 1) << packed.output;
  ASSERT_EQ(Pack(bare, dir_ / "bare-package").exitCode, 0);

  const Outcome played = Play(dir_ / "full-package", dir_ / "data-full");
  EXPECT_TRUE(played.Says("preset true dusk")) << played.output;
  EXPECT_TRUE(played.Says("notes meadow notes")) << played.output;
  EXPECT_TRUE(played.Says("video not really a video")) << played.output;

  // The game shipped without them receives all three through an update.
  const Outcome before = Play(dir_ / "bare-package", dir_ / "data-bare");
  EXPECT_TRUE(before.Says("preset false")) << before.output;
  const Outcome patch =
      Shell(std::string(QUILLON_PACK) + " patch " + (dir_ / "bare-package").string() + " " +
            (dir_ / "full-package").string() + " " + www_.string() + " --version 0.507.14779");
  ASSERT_EQ(patch.exitCode, 0) << patch.output;
  const Outcome updated = Play(dir_ / "bare-package", dir_ / "data-bare");
  EXPECT_TRUE(updated.Says("[updater]Apply patch finished.")) << updated.output;
  EXPECT_TRUE(updated.Says("preset true dusk")) << updated.output;
  EXPECT_TRUE(updated.Says("notes meadow notes")) << updated.output;
  EXPECT_TRUE(updated.Says("video not really a video")) << updated.output;
}

}  // namespace
