#pragma once

#include <string>

#include "content/bundles/AssetBundleInfo.h"
#include "runtime/config/DataConfigure.h"
#include "runtime/config/GameConfigLoader.h"
#include "runtime/config/GameDebugData.h"

namespace quillon {

/// The steps that fill GameConfig at the first start of the process and at each reboot, and the
/// configuration objects it reads: the shipped game configuration, the local settings store, the
/// development settings and the retained launch bundle. The order at a first start is PreInit, the
/// Android bridge, Init; later, in the post-initialisation, UpdateGameConfigLoader. Main thread.
struct GameConfigSetup {
  /// "game-config.cfg"; made with its defaults by Init.
  static inline Ref<GameConfigLoader> configLoader;
  /// "engine-config.cfg" in the writable folder's "config" folder; opened by Init.
  static inline Ref<DataConfigure> engineConfig;
  /// Made only when the development settings are asked for.
  static inline Ref<GameDebugData> debugConfig;
  /// The launch bundle once GetLaunchBundle loaded it.
  static inline Ref<AssetBundleInfo> launchBundle;
  /// The password of the local settings store: 16 characters, so AES-128. A build setting.
  static inline std::string storePassword = "quartzlamp.vbxhd";

  /// Turns on path hashing, bundles and release mode, counts the process start in the player preference
  /// "LAUNCH_COUNTER", and sets the writable folder, the cache content folder and the rotating log paths.
  static void PreInit();
  /// Makes the game configuration's loader, opens the settings store, chooses the language, empties the
  /// temp folder and sets the package content folder and the script archives.
  static void Init();
  /// On a reboot: re-reads the language (default "zhcn") and releases the launch bundle.
  static void OnRestart();
  /// Applies the development settings to GameConfig and GameAppInfo; errors of the file reach the caller.
  static void InitDebugMode();
  /// Reads "game-config.cfg" into configLoader.
  static void UpdateGameConfigLoader();
  /// The launch bundle, loaded and retained on the first call; null when the load failed (the next call
  /// tries again).
  static Ref<AssetBundleInfo> GetLaunchBundle();
};

}  // namespace quillon
