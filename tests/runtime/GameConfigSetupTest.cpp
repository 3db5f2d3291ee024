/*
 * Runs the start-up configuration in the order a process does, PreInit and then Init, with
 * OnRestart for a reboot, and checks the process-wide GameConfig values each step leaves. The
 * steps work on shared statics, a launch counter in PlayerPrefs and the engine config store, so
 * the order of calls within a test matters. The language may come from the device facts or from
 * the store, and the tests vary both. Development settings go through InitDebugMode, which reads a
 * file relative to the current directory.
 */
#include "runtime/config/GameConfigSetup.h"

#include "RuntimeTest.h"
#include "core/config/GameAppInfo.h"
#include "core/config/GameConfig.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/device/PlayerPrefs.h"

namespace quillon::testing {
namespace {

class GameConfigSetupTest : public RuntimeTest {
 protected:
  // Changes one fact in a copy and puts the whole set back, so the folder paths that RuntimeTest
  // stored there stay as they are.
  void SetSystemLanguage(engine::SystemLanguage language) {
    engine::DeviceFacts facts = engine::Device::Facts();
    facts.systemLanguage = language;
    engine::Device::SetFacts(facts);
  }
};

TEST_F(GameConfigSetupTest, ProcessStartsRotateFourLogFiles) {
  // The number in the name is the launch count modulo four: starts 1, 2 and 3 use their own
  // number, start 4 gives 0 and start 5 comes back to 1, reusing the first file.
  const char* expected[] = {"ql-1.log", "ql-2.log", "ql-3.log", "ql-0.log", "ql-1.log"};
  for (int start = 1; start <= 5; ++start) {
    GameConfigSetup::PreInit();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LAUNCH_COUNTER"), start);
    EXPECT_EQ(GameConfig::logFilePath, Root() + "/logs/" + expected[start - 1]);
  }
  // The script log takes the same number as the engine log, here that of the fifth start.
  EXPECT_EQ(GameConfig::scriptLogFilePath, Root() + "/logs/script-1.log");
  EXPECT_TRUE(std::filesystem::is_directory(Root() + "/logs"));
  // The fixture starts with all three switched off, so PreInit itself has to turn them on.
  EXPECT_TRUE(GameConfig::enableEncryptPath && GameConfig::enableAssetBundle && GameConfig::releaseMode);
  // Set before Init, so that a waiting patch merges into the right folder.
  EXPECT_EQ(GameConfig::cachedAssetPath, Root() + "/AssetBundles");
}

TEST_F(GameConfigSetupTest, InitTakesTheSystemLanguageAndARebootReadsTheStoredOne) {
  SetSystemLanguage(engine::SystemLanguage::ChineseTraditional);
  // A leftover for Init to remove; the folder itself must still exist afterwards, but empty.
  Write("temp/old/file.bin", "stale");
  GameConfigSetup::PreInit();
  GameConfigSetup::Init();
  EXPECT_EQ(GameConfig::language, "zhcn");
  EXPECT_EQ(GameConfigSetup::engineConfig->GetString("language", ""), "zhcn");
  // No frame has run since Init stored the language, so the save is still waiting.
  EXPECT_TRUE(GameConfigSetup::engineConfig->IsSaving());
  EXPECT_TRUE(std::filesystem::is_directory(Root() + "/temp"));
  EXPECT_TRUE(std::filesystem::is_empty(Root() + "/temp"));
  EXPECT_EQ(GameConfig::sourceAssetPath, Root() + "/package/AssetBundles");
  EXPECT_EQ(GameConfig::GetPathInCache("version.json"), Root() + "/AssetBundles/version.json");
  EXPECT_EQ(GameConfig::GetPlatformName(), "linux");
  EXPECT_EQ(GameConfig::scriptBundles, std::vector<std::string>{"scripts/scripts.dat"});

  // The scripts choose a language and reboot.
  GameConfigSetup::engineConfig->SetString("language", "enus");
  // The fixture sets the hot launch count to zero, so it stands at two when the reboot is checked.
  GameConfig::IncHotLaunchCount();
  GameConfig::IncHotLaunchCount();
  GameConfigSetup::OnRestart();
  EXPECT_EQ(GameConfig::language, "enus");
  EXPECT_TRUE(GameConfig::isRestarted);
  EXPECT_FALSE(GameConfig::IsFirstHotLaunch());
  // A reboot is not a process start: the counter does not advance and logging stays in the file
  // PreInit chose.
  EXPECT_EQ(GameConfig::logFilePath, Root() + "/logs/ql-1.log");

  // Without a stored language a reboot falls back on "zhcn", not on the system's.
  SetSystemLanguage(engine::SystemLanguage::English);
  // GameConfig::language still holds "enus" and the system would give "enus" too, so the "zhcn"
  // below can be neither a leftover nor the device's answer.
  GameConfigSetup::engineConfig->DeleteKey("language");
  GameConfigSetup::OnRestart();
  EXPECT_EQ(GameConfig::language, "zhcn");
}

TEST_F(GameConfigSetupTest, StoredLanguageWinsOverTheSystemAtFirstStart) {
  SetSystemLanguage(engine::SystemLanguage::English);
  GameConfigSetup::PreInit();
  GameConfigSetup::Init();
  EXPECT_EQ(GameConfig::language, "enus");
  GameConfigSetup::engineConfig->SetString("language", "zhcn");
  // Saved at once instead of being left for a frame, so the value is on disk before the second
  // Init.
  GameConfigSetup::engineConfig->Save();
  // Cleared so that the value checked below has to come from Init.
  GameConfig::language.clear();
  GameConfigSetup::Init();
  EXPECT_EQ(GameConfig::language, "zhcn");
}

TEST_F(GameConfigSetupTest, DevelopmentSettingsApplyOnlyWhenAsked) {
  const std::filesystem::path previous = std::filesystem::current_path();
  // The settings file is looked up by a relative path, so the process moves into the scratch
  // folder. The directory is shared by the whole process and has to be put back at the end.
  std::filesystem::current_path(Root());
  struct Case {
    const char* file;
    bool bundles;
    bool hashing;
    const char* channel;
  };
  // Path hashing follows the bundles: it is on only when bundles are enabled and encryption is not
  // disabled, so the last row has it off although disableEncryptPath is false. An empty channel
  // leaves the current one in place, and without a file both switches are off.
  const Case cases[] = {
      {nullptr, false, false, "zv_release"},
      {R"({"enableAssetBundle": true, "channel": "zv_test"})", true, true, "zv_test"},
      {R"({"enableAssetBundle": true, "disableEncryptPath": true, "channel": ""})", true, false,
       "zv_release"},
      {R"({"enableAssetBundle": false, "disableEncryptPath": false})", false, false, "zv_release"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all("qlconfig");
    if (c.file) Write("qlconfig/config/editor-setting.cfg", c.file);
    // The parsed settings are kept here once read, so without this each later case would see the
    // data of the first.
    GameConfigSetup::debugConfig = nullptr;
    // These values are set to differ from the expected outcome or to show that they are left
    // alone: release mode must go off, while the language must stay.
    GameAppInfo::channel = "zv_release";
    GameConfig::releaseMode = true;
    GameConfig::language = "zhcn";
    GameConfigSetup::InitDebugMode();
    EXPECT_EQ(GameConfig::enableAssetBundle, c.bundles) << (c.file ? c.file : "no file");
    EXPECT_EQ(GameConfig::enableEncryptPath, c.hashing) << (c.file ? c.file : "no file");
    EXPECT_EQ(GameAppInfo::channel, c.channel);
    EXPECT_FALSE(GameConfig::releaseMode);
    EXPECT_EQ(GameConfig::language, "zhcn");
  }
  // Kept for the process: a second request reads no file.
  Ref<GameDebugData> first = GameDebugData::GetInstance();
  Write("qlconfig/config/editor-setting.cfg", "{broken");
  EXPECT_EQ(GameDebugData::GetInstance().Get(), first.Get());
  // With the kept object gone, the next request has to read the broken file, and the parse error
  // reaches the caller.
  GameConfigSetup::debugConfig = nullptr;
  EXPECT_THROW(GameDebugData::GetInstance(), std::exception);
  std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace quillon::testing
