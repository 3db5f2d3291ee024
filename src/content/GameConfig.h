#pragma once
/// The paths and switches of the running game that the file layer reads. Start-up sets them once per start
/// road on the main thread, before the loader chain is built; afterwards any thread reads them.

#include <atomic>
#include <string>
#include <string_view>

namespace quillon {

struct GameConfig {
  /// The bundle manifest's file name.
  static constexpr std::string_view DEPS_FILE_NAME = "deps.json";
  /// The content folder's name, in the package and in the writable folder.
  static constexpr std::string_view ASSET_FOLDER = "AssetBundles";

  /// The writable data folder of the application.
  static inline std::string persistentDataPath;
  /// The cache content folder: persistentDataPath joined with "AssetBundles".
  static inline std::string cachedAssetPath;
  /// The current language code, such as "zhcn" or "enus".
  static inline std::string language = "zhcn";

  /// Asset bundles in use; with it off no manifest is read and asset paths serve as bundle names.
  static inline std::atomic<bool> enableAssetBundle{false};
  /// Logical paths are stored under hashed storage names.
  static inline std::atomic<bool> enableEncryptPath{false};
  /// Extra trace lines.
  static inline std::atomic<bool> verbose{false};
  /// A release build.
  static inline std::atomic<bool> releaseMode{false};

  /// "{package content folder}/{path}"; the package content folder is "AssetBundles" in the engine's
  /// streaming assets.
  static std::string GetPathInPackage(std::string_view path);
  /// "{cache content folder}/{path}".
  static std::string GetPathInCache(std::string_view path) {
    return cachedAssetPath + "/" + std::string(path);
  }
};

}  // namespace quillon
