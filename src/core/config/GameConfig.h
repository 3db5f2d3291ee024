#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"

namespace quillon {

/// The fixed names of the content layout, the switches other parts branch on, the folders of the
/// writable folder and the launch counters. Start-up fills them on the main thread (the steps live with
/// the configuration loading, which owns the configuration objects); the four switches that pool threads
/// read are atomic, and the paths those threads read are set before any pool work starts.
struct GameConfig {
  // The content layout.
  static constexpr std::string_view BUNDLE_FOLER = "AssetBundles";
  static constexpr std::string_view ASSET_CACHE_PATH = "AssetBundles";
  static constexpr std::string_view DEPS_FILE_NAME = "deps.json";
  static constexpr std::string_view VERSION_FILE_NAME = "version.json";
  static constexpr std::string_view LIST_FILE_NAME = "files.txt";
  static constexpr std::string_view RESOURCES_PREFIX = "Assets/Resources/";
  static constexpr std::string_view BUNDLE_ASSET_PATH = "Assets/ArtRes/BuildRes/";
  static constexpr std::string_view LOCALE_ASSET_PATH = "Assets/ArtRes/LocaleRes/";
  static constexpr std::string_view BUNDLE_ASSET_PATH_PC = "Assets/ArtResPc/BuildRes/";
  static constexpr std::string_view GAME_CONFIG_FILE = "game-config.cfg";
  static constexpr std::string_view ENCRYPTION_EXCLUDE_FILE = "encryption-exclude.cfg";
  /// Extension of bundles and of hashed storage names.
  static constexpr std::string_view bundlePosfix = ".qv";
  static constexpr std::string_view launchBundleName = "layout/launch.bundle";
  /// Log files rotate over this many process starts.
  static constexpr int32_t logFileCount = 4;

  // Switches read by the file layer on any thread.
  /// Logical paths are stored under hashed storage names.
  static inline std::atomic<bool> enableEncryptPath{false};
  /// Asset bundles in use; with it off no manifest is read and asset paths serve as bundle names.
  static inline std::atomic<bool> enableAssetBundle{false};
  /// A release build: launch texts from the locale archive, the store-review retry, the package list.
  static inline std::atomic<bool> releaseMode{false};
  /// Extra trace lines of the hot update and the bundle manager.
  static inline std::atomic<bool> verbose{false};

  // Switches of the main thread.
  /// The launch view and its videos show only while this is false.
  static inline bool hideLaunchView = true;
  static inline bool nonBlockingConnection = true;
  /// The socket connection tries every resolved address.
  static inline bool socketConnectionTryAllAdress = false;
  /// Scale of the distance error remote avatars tolerate.
  static inline float distanceErrorFactor = 1.0f;
  static inline bool drawErrorLog = false;
  /// The cached content's build differs from the app package's (the scripts read it as isNewApp).
  static inline bool isNewBuild = false;
  static inline NullableString customBundleSearchPath;
  static inline bool debugStreamingPath = false;
  /// Nothing in the system sets it; it puts the PC script archive first.
  static inline bool enablePCScript = false;
  /// The chosen language code, "zhcn" or "enus"; empty until start-up picks one.
  static inline std::string language;

  // Folders and files.
  /// The app's writable folder.
  static inline std::string persistentDataPath;
  static inline std::string logFolder;
  static inline std::string logFilePath;
  static inline std::string scriptLogFilePath = "script.log";
  static inline std::string tempFolder;
  /// The content folder in the writable folder: persistentDataPath + "/AssetBundles".
  static inline std::string cachedAssetPath;
  /// The content folder in the package: the streaming assets + "/AssetBundles".
  static inline std::string sourceAssetPath;
  /// Folders of a development run; the system never sets them.
  static inline NullableString commonResourcePath;
  static inline NullableString bundleResourcePath;
  static inline NullableString rawResourcePath;
  /// The content platform folder; null on a platform outside the known ones.
  static inline NullableString platformName;
  /// The script archives, the first one winning.
  static inline std::vector<std::string> scriptBundles{"scripts/scripts.dat"};

  // Counters.
  /// Process starts, kept in the player preference "LAUNCH_COUNTER".
  static inline int32_t launchCount = 0;
  /// Entry-scene starts within this process: 1 on the first, more after reboots.
  static inline int32_t hotLaunchCount = 0;
  /// True after the first reboot.
  static inline bool isRestarted = false;

  /// The content platform folder of the engine's platform ("android", "ios", "win", "osx", "linux"),
  /// remembered in platformName; null for any other platform.
  static NullableString GetPlatformName();
  static bool IsFirstHotLaunch() { return hotLaunchCount == 1; }
  static void IncHotLaunchCount() { ++hotLaunchCount; }
  /// "{sourceAssetPath}/{path}"; before start-up sets sourceAssetPath, the same folder worked out from
  /// the engine's streaming assets.
  static std::string GetPathInPackage(std::string_view path);
  /// "{cachedAssetPath}/{path}".
  static std::string GetPathInCache(std::string_view path) {
    return cachedAssetPath + "/" + std::string(path);
  }
  /// The package content folder: the streaming assets + "/AssetBundles".
  static std::string PackageContentFolder();

  /// A development asset folder is set.
  static bool existDevAssets() { return commonResourcePath.has_value() && !commonResourcePath->empty(); }
  /// Always false: the client runs the phone layout everywhere; the environment processes test it.
  static bool isPCMode() { return false; }
  static bool isNewApp() { return isNewBuild; }
  /// The engine renders in linear colour space. Main thread.
  static bool isLinearSpace();
};

}  // namespace quillon
