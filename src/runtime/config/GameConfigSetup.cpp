/*
 * Runs the start-up steps that fill the GameConfig statics: flags, folders, log files, language
 * and script archives. PreInit must come first, because it sets the writable folder from which the
 * log, settings, cache and temp paths are built. Init opens the settings store before it chooses
 * the language, which may come from that store. InitDebugMode overwrites some of the same values,
 * so the order of the calls decides which value holds.
 */
#include "runtime/config/GameConfigSetup.h"

#include "base/Text.h"
#include "content/bundles/AssetBundleInfo.h"
#include "content/bundles/AssetBundleManager.h"
#include "content/files/FileTool.h"
#include "core/config/GameAppInfo.h"
#include "core/config/GameConfig.h"
#include "core/config/GameVersion.h"
#include "core/time/TimeTool.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/device/PlayerPrefs.h"
#include "platform/engine/log/Debug.h"
#include "runtime/config/DataConfigure.h"
#include "runtime/config/GameConfigLoader.h"
#include "runtime/config/GameDebugData.h"
#include "runtime/text/Language.h"

namespace quillon {

namespace {

constexpr std::string_view kLaunchCounterKey = "LAUNCH_COUNTER";
constexpr std::string_view kLanguageKey = "language";

void EnsureFolder(const std::string& folder) {
  if (!FileTool::IsDirectory(folder)) FileTool::CreateDirectorySafe(folder);
}

// The count lives in the player preferences and so goes on from one process start to the next; the
// first start gives 1.
void CountLaunch() {
  GameConfig::launchCount = engine::PlayerPrefs::GetInt(kLaunchCounterKey, 0) + 1;
  engine::PlayerPrefs::SetInt(kLaunchCounterKey, GameConfig::launchCount);
}

void SetLogPaths() {
  GameConfig::logFolder = GameConfig::persistentDataPath + "/logs";
  EnsureFolder(GameConfig::logFolder);
  // The remainder makes the log names rotate: with a logFileCount of 5, launches 5, 6 and 7 take
  // slots 0, 1 and 2, and launch 10 takes slot 0 again. The count must not be 0.
  const int32_t slot = GameConfig::launchCount % GameConfig::logFileCount;
  GameConfig::logFilePath = Format("{0}/ql-{1}.log", GameConfig::logFolder, slot);
  GameConfig::scriptLogFilePath = Format("{0}/script-{1}.log", GameConfig::logFolder, slot);
  engine::Debug::Log("log file path: " + GameConfig::logFilePath);
  engine::Debug::Log("script log file path: " + GameConfig::scriptLogFilePath);
}

void OpenSettingsStore() {
  const std::string folder = GameConfig::persistentDataPath + "/config";
  EnsureFolder(folder);
  GameConfigSetup::engineConfig =
      MakeRef<DataConfigure>(folder + "/engine-config.cfg", GameConfigSetup::storePassword, "");
  // Without this call the language lookup that follows in Init would see an empty store and take
  // its fallback.
  GameConfigSetup::engineConfig->Load();
}

/// The stored language, `fallback` when none is stored, written back so the store holds it.
std::string ReadStoredLanguage(const std::string& fallback) {
  // The store must exist here: Init opens it before it chooses the language, and OnRestart tests
  // the pointer first.
  DataConfigure& store = *GameConfigSetup::engineConfig;
  std::string language = store.GetString(std::string(kLanguageKey), fallback);
  // Storing the fallback also fixes it: once the first start has stored the system language, a
  // later change of the system language no longer alters the result.
  store.SetString(std::string(kLanguageKey), language);
  return language;
}

void ChooseLanguage() {
  const std::string systemLanguage = Language::GetSystemLanguage();
  engine::Debug::Log("default language:" + systemLanguage);
  // A language set before Init wins, and the store is then neither read nor written here.
  if (GameConfig::language.empty()) GameConfig::language = ReadStoredLanguage(systemLanguage);
  engine::Debug::Log("custom  language:" + GameConfig::language);
}

void ResetTempFolder() {
  GameConfig::tempFolder = GameConfig::persistentDataPath + "/temp";
  if (FileTool::IsDirectory(GameConfig::tempFolder)) FileTool::DeleteDirectorySafe(GameConfig::tempFolder);
  FileTool::CreateDirectorySafe(GameConfig::tempFolder);
}

void ChooseScriptBundles() {
  engine::Debug::Log(GameConfig::enablePCScript ? "<color=red>已进入PC模式</color>"
                                                : "<color=greend>已进入手机模式</color>");
  // Cleared first so that a repeated Init does not list the archives twice. In PC mode the list is
  // the PC archive followed by the common one, otherwise the common one alone.
  GameConfig::scriptBundles.clear();
  if (GameConfig::enablePCScript) GameConfig::scriptBundles.emplace_back("scripts/scripts-pc.dat");
  GameConfig::scriptBundles.emplace_back("scripts/scripts.dat");
}

// Null and empty both count as not set, so an empty string in the development settings leaves the
// present value alone.
bool HasText(const NullableString& text) { return text.has_value() && !text->empty(); }

}  // namespace

void GameConfigSetup::PreInit() {
  // These three are the starting values for a normal run; InitDebugMode replaces them with the
  // development settings.
  GameConfig::enableEncryptPath = true;
  GameConfig::enableAssetBundle = true;
  GameConfig::releaseMode = true;
  engine::Debug::Log(
      Format("major version: {0}, code version: {1}", GameVersion::MAJOR_VERSION, GameVersion::CODE_VERSION));
  CountLaunch();
  GameConfig::persistentDataPath = engine::Device::Facts().persistentDataPath;
  EnsureFolder(GameConfig::persistentDataPath);
  // A patch left waiting by an interrupted update is merged into the cache before Init runs, so the
  // cache folder is known from here on; Init sets the same value again.
  GameConfig::cachedAssetPath =
      GameConfig::persistentDataPath + "/" + std::string(GameConfig::ASSET_CACHE_PATH);
  // Comes last because it needs both the launch count and the writable folder set above.
  SetLogPaths();
}

void GameConfigSetup::Init() {
  configLoader = MakeRef<GameConfigLoader>();
  GameConfig::platformName = GameConfig::GetPlatformName();
  OpenSettingsStore();
  ChooseLanguage();
  GameConfig::cachedAssetPath =
      GameConfig::persistentDataPath + "/" + std::string(GameConfig::ASSET_CACHE_PATH);
  ResetTempFolder();
  GameConfig::commonResourcePath.reset();
  GameConfig::bundleResourcePath.reset();
  GameConfig::sourceAssetPath = GameConfig::PackageContentFolder();
  ChooseScriptBundles();
}

void GameConfigSetup::OnRestart() {
  GameConfig::isRestarted = true;
  // Unlike ChooseLanguage, this replaces a language that is already set, so one stored during the
  // run takes effect at the reboot.
  if (engineConfig) GameConfig::language = ReadStoredLanguage("zhcn");
  if (launchBundle) {
    // Gives back the one Retain made in GetLaunchBundle. Clearing the pointer makes the next
    // GetLaunchBundle load the bundle again instead of returning the released one.
    launchBundle->Release();
    launchBundle = nullptr;
  }
}

void GameConfigSetup::InitDebugMode() {
  // An error in reading the settings leaves the method here, before any GameConfig or GameAppInfo
  // value has changed.
  debugConfig = GameDebugData::GetInstance();
  const GameDebugData& settings = *debugConfig;
  if (HasText(settings.platform)) {
    GameConfig::platformName = settings.platform;
    engine::Debug::Log("set debug platform: " + *settings.platform);
  }
  if (HasText(settings.channel)) {
    GameAppInfo::channel = *settings.channel;
    engine::Debug::Log("set debug channel: " + *settings.channel);
  }
  if (HasText(settings.sdkName)) {
    GameAppInfo::sdkName = *settings.sdkName;
    engine::Debug::Log("set debug sdkName: " + *settings.sdkName);
  }
  if (HasText(settings.language)) GameConfig::language = *settings.language;
  // From here on the values are copied unconditionally, unlike the texts above. A settings file
  // without "enableAssetBundle" or "releaseMode" therefore turns these off, since both default to
  // false.
  GameConfig::enableAssetBundle = settings.enableAssetBundle;
  // Path hashing needs bundles: with bundles on it follows the negated disableEncryptPath, and
  // with bundles off it is false whatever that flag says.
  GameConfig::enableEncryptPath = settings.enableAssetBundle && !settings.disableEncryptPath;
  GameConfig::releaseMode = settings.releaseMode;
  GameConfig::debugStreamingPath = settings.debugStreamingPath;
  GameConfig::verbose = settings.verbose;
  GameConfig::customBundleSearchPath = settings.customBundleSearchPath;
}

void GameConfigSetup::UpdateGameConfigLoader() {
  // Init normally makes the loader; this lets the call work without it.
  if (!configLoader) configLoader = MakeRef<GameConfigLoader>();
  configLoader->Update();
}

Ref<AssetBundleInfo> GameConfigSetup::GetLaunchBundle() {
  if (launchBundle) return launchBundle;
  const double start = TimeTool::GetTicks();
  Ref<AssetBundleManager> manager = AssetBundleManager::Instance();
  launchBundle = manager ? manager->Load(std::string(GameConfig::launchBundleName), false) : nullptr;
  // Reached only when a load succeeded, because later calls return early. The bundle is thus
  // retained once however often it is asked for, which matches the single Release in OnRestart.
  if (launchBundle) launchBundle->Retain();
  engine::Debug::Log("Load Launch bundle cost: " + ToText(TimeTool::GetTicks() - start));
  return launchBundle;
}

}  // namespace quillon
