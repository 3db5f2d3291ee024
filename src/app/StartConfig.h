#pragma once
/// The configuration steps and values the start-up road needs: launch counters, the writable folder's
/// paths, the script archives and the shipped "game-config.cfg". The file layer's paths and switches
/// live in GameConfig; this holds what start-up adds to them.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "content/bundles/AssetBundleInfo.h"

namespace quillon::StartConfig {

/// The switches of "game-config.cfg" that start-up reads.
struct ShippedConfig {
  /// Run the content update before the scripts start.
  bool enableHostHotUpdate = true;
  /// The launch view's background picture.
  std::string launchBG = "ui/loadingbg/bj.jpg";
};

/// The build's version, "0.{build}.{resource}".
inline std::string packageVersion = "0.507.14778";
/// Process starts, kept in the player preference "LAUNCH_COUNTER".
inline int32_t launchCount = 0;
/// Starts of the road in this process: 1 on the first.
inline int32_t hotLaunchCount = 0;
inline std::string logFolder;
/// "{logFolder}/ql-{launchCount % 4}.log": four files rotate over process starts.
inline std::string logFilePath;
inline std::string tempFolder;
/// The package's content folder.
inline std::string sourceAssetPath;
/// The script archives, the first one winning.
inline std::vector<std::string> scriptBundles{"scripts/scripts.dat"};
/// Puts "scripts/scripts-pc.dat" first.
inline bool enablePCScript = false;
/// The launch view shows only while this is false; true once it was shown.
inline bool hideLaunchView = true;
/// The cached content was made for another build than the package's.
inline bool isNewBuild = false;
inline ShippedConfig configLoader;

void IncHotLaunchCount();
bool IsFirstHotLaunch();
/// First step of the first start: path hashing, bundles and release mode on; the launch counter; the
/// writable folder, the log folder and file, and the cache folder's path.
void PreInit();
/// Second step: the language, the temp folder (emptied), the package's content folder, the script archives.
void Init();
/// Reads "game-config.cfg" through the file system; a missing or unreadable file keeps the defaults.
void UpdateGameConfigLoader();
/// A reboot's part: the language is read again and the launch bundle released.
void OnRestart();
/// The launch bundle, "layout/launch.bundle", loaded now; null when it does not load.
Ref<AssetBundleInfo> GetLaunchBundle();
/// The launch text of a key; the key itself where no text is known.
std::string GetText(const std::string& key);

}  // namespace quillon::StartConfig
