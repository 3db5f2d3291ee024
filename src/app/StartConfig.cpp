/*
 * Prepares paths, counters and switches for the start, reads the optional game configuration and
 * keeps the launch bundle loaded. PreInit has to run before Init, which builds the temp folder
 * from the persistentDataPath set there. The launch bundle is shared by all callers of
 * GetLaunchBundle until OnRestart lets it go.
 */
#include "app/StartConfig.h"

#include "base/Text.h"
#include "content/bundles/AssetBundleManager.h"
#include "content/files/FileSystem.h"
#include "content/files/FileTool.h"
#include "core/config/GameConfig.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/device/PlayerPrefs.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/engine/log/Debug.h"

namespace quillon::StartConfig {

namespace {

constexpr std::string_view kLaunchCounterKey = "LAUNCH_COUNTER";
constexpr int32_t kLogFileCount = 4;
constexpr std::string_view kLaunchBundleName = "layout/launch.bundle";
constexpr std::string_view kGameConfigFile = "game-config.cfg";

// Holds the one retained reference; GetLaunchBundle fills it and OnRestart empties it.
Ref<AssetBundleInfo>& LaunchBundle() {
  static Ref<AssetBundleInfo> bundle;
  return bundle;
}

}  // namespace

void IncHotLaunchCount() { ++hotLaunchCount; }

// True only while the counter stands at exactly 1, so the next IncHotLaunchCount ends it.
bool IsFirstHotLaunch() { return hotLaunchCount == 1; }

void PreInit() {
  GameConfig::enableEncryptPath = true;
  GameConfig::enableAssetBundle = true;
  GameConfig::releaseMode = true;
  launchCount = engine::PlayerPrefs::GetInt(kLaunchCounterKey, 0) + 1;
  // Stored right away, so a launch that breaks off later still counts.
  engine::PlayerPrefs::SetInt(kLaunchCounterKey, launchCount);
  GameConfig::persistentDataPath = engine::Device::Facts().persistentDataPath;
  logFolder = GameConfig::persistentDataPath + "/logs";
  FileTool::CreateDirectorySafe(logFolder);
  // The remainder rotates over four names, ql-0.log to ql-3.log: launch 4 gives 0, and launch 5
  // gives 1, the same name as launch 1.
  logFilePath = Format("{0}/ql-{1}.log", logFolder, launchCount % kLogFileCount);
  // The cache path is needed before Init: a patch left waiting is merged into it at the first launch.
  GameConfig::cachedAssetPath = GameConfig::persistentDataPath + "/" + std::string(GameConfig::BUNDLE_FOLER);
}

void Init() {
  if (GameConfig::language.empty()) GameConfig::language = "zhcn";
  tempFolder = GameConfig::persistentDataPath + "/temp";
  // Deleted and made anew, so nothing left in it by an earlier run survives Init.
  FileTool::DeleteDirectorySafe(tempFolder);
  FileTool::CreateDirectorySafe(tempFolder);
  sourceAssetPath = engine::Device::Facts().streamingAssetsPath + "/" + std::string(GameConfig::BUNDLE_FOLER);
  // Emptied first so that a repeated Init does not list the bundles twice. The PC bundle, when
  // enabled, stands ahead of the common one.
  scriptBundles.clear();
  if (enablePCScript) scriptBundles.push_back("scripts/scripts-pc.dat");
  scriptBundles.push_back("scripts/scripts.dat");
}

// Overrides only what the file gives with the right type. A missing file, a missing key or, say, a
// number for "launchBG" keeps the value already in configLoader, and a parse error is logged
// without stopping the start.
void UpdateGameConfigLoader() {
  const NullableString text = FileSystem::ReadEncryptText(std::string(kGameConfigFile), std::nullopt);
  if (!text) {
    engine::Debug::LogWarning("Failed load game config: " + std::string(kGameConfigFile));
    return;
  }
  try {
    const engine::JsonValue root = engine::ParseJson(*text, kGameConfigFile);
    if (const engine::JsonValue* value = root.Find("enableHostHotUpdate"); value && value->IsBool())
      configLoader.enableHostHotUpdate = value->AsBool();
    if (const engine::JsonValue* value = root.Find("launchBG"); value && value->IsString())
      configLoader.launchBG = value->AsString();
  } catch (const std::exception& failure) {
    engine::Debug::LogError("Failed parse game config: " + std::string(failure.what()));
  }
}

// Release balances the Retain in GetLaunchBundle; with the slot null, the next call there loads
// the bundle again.
void OnRestart() {
  if (LaunchBundle()) LaunchBundle()->Release();
  LaunchBundle() = nullptr;
}

Ref<AssetBundleInfo> GetLaunchBundle() {
  // A reference to the static slot, so the assignment below fills the cache. Without a manager or
  // after a failed load the slot stays null, and a later call tries again.
  Ref<AssetBundleInfo>& bundle = LaunchBundle();
  if (bundle) return bundle;
  Ref<AssetBundleManager> manager = AssetBundleManager::Instance();
  bundle = manager ? manager->Load(std::string(kLaunchBundleName)) : nullptr;
  if (bundle) bundle->Retain();
  return bundle;
}

std::string GetText(const std::string& key) { return key; }

}  // namespace quillon::StartConfig
