#pragma once

#include <string_view>

#include "base/Text.h"
#include "base/TypeInfo.h"

namespace quillon {

/// The development settings of a run: a JSON file in the process's working folder that can switch the
/// channel, platform, SDK or language, turn bundles and path hashing off, add logging or hold the
/// start-up before its post-initialisation. Made only when the scripts ask (GameConfig.InitDebugMode) and
/// kept for the process. Main thread.
class GameDebugData : public Extends<GameDebugData, Object> {
 public:
  static const TypeInfo& StaticType();

  /// The settings file, relative to the working folder.
  static constexpr std::string_view configFilePath = "qlconfig/config/editor-setting.cfg";

  /// The settings of this process: made and loaded from the file the first time, then the same object.
  /// A malformed file reaches the caller as JsonError.
  static Ref<GameDebugData> GetInstance();
  /// Overwrites the fields from the file when it exists; absent keys keep their values. Read and JSON
  /// errors reach the caller.
  static void LoadFromCache(GameDebugData& data);
  /// Writes the settings as indented JSON, making the file's folder when missing.
  static void SaveToCache(const GameDebugData& data);
  void Load() { LoadFromCache(*this); }
  void Save() const { SaveToCache(*this); }

  NullableString channel;
  NullableString platform;
  NullableString language;
  NullableString sdkName;
  bool enableAssetBundle = false;
  NullableString customBundleSearchPath;
  bool releaseMode = false;
  /// Read from the file; nothing uses it.
  bool hideLaunchView = false;
  /// Read from the file; nothing uses it.
  NullableString resourceFolderName;
  bool debugStreamingPath = false;
  /// With bundles on, path hashing stays off when this is set.
  bool disableEncryptPath = false;
  bool verbose = false;
  /// The start-up road does not run its post-initialisation.
  bool blockLaunch = false;
};

}  // namespace quillon
