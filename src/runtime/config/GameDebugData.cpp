/*
 * Keeps the development settings as one shared object and moves them between it and a JSON file.
 * GetInstance makes and loads the object at first use and holds it in
 * GameConfigSetup::debugConfig, from which InitDebugMode copies the values into the live
 * configuration. A missing file leaves the defaults in force, while a failed read or write is
 * thrown as IOError.
 */
#include "runtime/config/GameDebugData.h"

#include "base/Error.h"
#include "content/files/FileTool.h"
#include "platform/engine/json/JsonUtility.h"
#include "runtime/config/GameConfigSetup.h"

namespace quillon {

const TypeInfo& GameDebugData::StaticType() {
  using Self = GameDebugData;
  static const TypeInfo type = ClassBuilder<Self, Object>("Quillon.GameDebugData")
                                   .Field("channel", &Self::channel)
                                   .Field("platform", &Self::platform)
                                   .Field("language", &Self::language)
                                   .Field("sdkName", &Self::sdkName)
                                   .Field("enableAssetBundle", &Self::enableAssetBundle)
                                   .Field("customBundleSearchPath", &Self::customBundleSearchPath)
                                   .Field("releaseMode", &Self::releaseMode)
                                   .Field("hideLaunchView", &Self::hideLaunchView)
                                   .Field("resourceFolderName", &Self::resourceFolderName)
                                   .Field("debugStreamingPath", &Self::debugStreamingPath)
                                   .Field("disableEncryptPath", &Self::disableEncryptPath)
                                   .Field("verbose", &Self::verbose)
                                   .Field("blockLaunch", &Self::blockLaunch)
                                   .Build();
  return type;
}

Ref<GameDebugData> GameDebugData::GetInstance() {
  // The object lives in GameConfigSetup rather than here, so clearing debugConfig makes the next
  // call read the file again.
  if (!GameConfigSetup::debugConfig) {
    Ref<GameDebugData> data = MakeRef<GameDebugData>();
    GameConfigSetup::debugConfig = data;
    LoadFromCache(*data);
  }
  return GameConfigSetup::debugConfig;
}

void GameDebugData::LoadFromCache(GameDebugData& data) {
  const std::string path(configFilePath);
  // Having no file is an ordinary case: the fields keep what they hold, which for a new object
  // means the defaults.
  if (!FileTool::IsFile(path)) return;
  const NullableString text = FileTool::ReadAllTextSafe(path);
  // The file was there a moment ago, so a null text means a failed read and must not pass for a
  // missing file.
  if (!text) throw IOError("cannot read " + path);
  engine::JsonUtility::FromJsonOverwrite(*text, data);
}

void GameDebugData::SaveToCache(const GameDebugData& data) {
  const std::string path(configFilePath);
  FileTool::EnsureParentPathExist(path);
  // The write reports failure through its result; the exception keeps a caller from taking lost
  // settings for saved ones.
  if (!FileTool::WriteAllTextSafe(path, engine::JsonUtility::ToJson(data, true))) {
    throw IOError("cannot write " + path);
  }
}

}  // namespace quillon
