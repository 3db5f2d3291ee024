#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/AppTypes.h"
#include "app/GameEntryHelper.h"
#include "app/LuaClientExtend.h"
#include "content/download/HttpDownloader.h"
#include "core/config/GameConfig.h"
#include "platform/android/QuillonActivity.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/scene/SceneManager.h"
#include "runtime/config/GameConfigSetup.h"
#include "runtime/root/GameRuntime.h"
#include "scene/streaming/SceneMgr.h"
#include "scene/streaming/SceneObject.h"
#include "support/AppTest.h"
#include "ui/forms/MessageBox.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

/// The whole road in this process, over the minimal sample packed with a watchdog in its start scene.
/// The road's state is the process's, so this is the one test here that runs it.
class StartupRoadTest : public testing::AppTest {
 protected:
  StartupRoadTest() {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(fs::path(QUILLON_SAMPLES) / "minimal", dir_ / "source", fs::copy_options::recursive);
    Write(dir_ / "source" / "scripts" / "Main.lua",
          "starts = (starts or 0) + 1\nfunction Main() mains = (mains or 0) + 1 end\n");
    Write(dir_ / "source" / "scenes" / "Entry.json", R"({"objects": [{"id": 1, "name": "GameEntry",
        "components": [{"type": "Quillon.GameEntry"}, {"type": "Quillon.GameStartMonitor"}]}]})");
    const std::string pack = std::string(QUILLON_PACK) + " build " + (dir_ / "source").string() + " " +
                             package_.string() + " > /dev/null";
    EXPECT_EQ(std::system(pack.c_str()), 0);

    // The sample's canvas and message box are real UI, so every type the player knows is needed.
    RegisterPlayerTypes();
    engine::DeviceFacts facts = engine::Device::Facts();
    facts.dataPath = facts.streamingAssetsPath = package_.string();
    facts.persistentDataPath = data_.string();
    engine::Device::SetFacts(facts);
    engine::SceneManager::SetSceneFolders({package_ / "scenes"});
    android::QuillonActivity::Launch({package_, data_, {}});
  }
  ~StartupRoadTest() override {
    engine::SceneManager::SetSceneFolders({});
    android::QuillonActivity::Finish();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) Step();
  }
  int Global(const char* name) {
    Ref<LuaClientExtend> client = LuaClientExtend::Instance();
    return client ? client->GetState()->Load(std::string("return ") + name + " or 0", "=q")->Call<int>() : -1;
  }

  /// Whether any of the scene manager's trees still has a node below its root.
  static bool Streams(const SceneMgr& manager) {
    for (const Ref<SceneQuadTree>& tree : manager.trees) {
      for (int i = 0; i < 4; ++i) {
        if (tree->root->GetChild(i)) return true;
      }
    }
    return false;
  }

  fs::path dir_ = fs::temp_directory_path() / ("app-road-" + std::to_string(getpid()));
  fs::path package_ = dir_ / "package";
  fs::path data_ = dir_ / "data";
};

TEST_F(StartupRoadTest, AMissingLaunchViewGoesOnToTheScriptsAndARepairFromTheBoxRecovers) {
  GameConfig::hideLaunchView = false;  // the launch view is asked for, but the sample has none
  engine::SceneManager::LoadSceneNow("Entry");
  Frames(5);
  EXPECT_EQ(log.Count(engine::LogType::Error, "Failed create the launch view"), 1);
  EXPECT_TRUE(GameConfig::hideLaunchView) << "shown at most once a process";
  EXPECT_EQ(Global("mains"), 1);

  // The cached copy of the script archive breaks, and a script reboot finds it.
  bool spoiled = false;
  for (const auto& entry : fs::recursive_directory_iterator(data_ / "AssetBundles")) {
    if (entry.path().extension() != ".qv") continue;
    Write(entry.path(), "not an archive");
    spoiled = true;
  }
  ASSERT_TRUE(spoiled);
  // The updater took the root's second downloader; a download the old scripts queued on the main one is
  // dropped by the reboot without a report.
  Ref<HttpDownloader> files = GameRuntime::GetFileDownloader(false);
  ASSERT_TRUE(files);
  EXPECT_NE(files.Get(), HttpDownloader::Instance.Get());
  EXPECT_EQ(GameRuntime::GetFileDownloader(true).Get(), files.Get());
  bool reported = false;
  HttpDownloader::Instance->PauseDownload(true);
  Ref<DownloadTask> stale = MakeRef<DownloadTask>();
  stale->url = "http://127.0.0.1:9/stale";
  stale->callBackSystem = [&reported](const Ref<DownloadTask>&) { reported = true; };
  HttpDownloader::Instance->DownloadDirectly(stale);
  // The scene manager outlives scenes; what the old scripts streamed into it goes with the reboot.
  const Ref<SceneMgr> streaming = SceneMgr::instance();
  streaming->AddObject(engine::GameObject::Create("prop")->AddComponent<SceneObject>());
  ASSERT_TRUE(Streams(*streaming));
  GameRuntime::instance()->Reboot();
  HttpDownloader::Instance->PauseDownload(false);
  Frames(5);
  EXPECT_FALSE(Streams(*streaming));
  Ref<MessageBox> box = engine::EngineObject::FindObjectOfType<MessageBox>();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->messageboxInfo.content, "host.repaire");
  // Main.lua is still attempted; the state reads it through the archive it opened at the first start.
  EXPECT_EQ(Global("starts"), 2);
  EXPECT_EQ(Global("mains"), 2);

  box->OnOKBtnClick();
  Frames(5);
  EXPECT_FALSE(box);
  EXPECT_EQ(Global("starts"), 3) << "after the repair the package's archive loads";
  EXPECT_EQ(Global("mains"), 3);
  EXPECT_EQ(log.Count(engine::LogType::Error, "Failed to init script."), 1);
  EXPECT_EQ(log.Count(engine::LogType::Log, "launch count:"), 1);

  // The development settings hold the launch back: the start component waits, and goes on the first frame
  // after the block is lifted.
  GameDebugData::GetInstance()->blockLaunch = true;
  GameRuntime::instance()->Reboot();
  Frames(5);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Can't run 'PostInit' right now."), 1);
  EXPECT_FALSE(GameEntryHelper::isPostInitialized);
  EXPECT_EQ(Global("mains"), 3);
  GameConfigSetup::debugConfig->blockLaunch = false;
  Frames(5);
  EXPECT_EQ(Global("mains"), 4);
  GameConfigSetup::debugConfig = nullptr;
  EXPECT_FALSE(reported) << "dropped by the first reboot";
}

}  // namespace
}  // namespace quillon
