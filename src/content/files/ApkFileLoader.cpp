#include "content/files/ApkFileLoader.h"

#include <sstream>

#include "base/Files.h"
#include "base/Text.h"
#include "content/ContentLog.h"
#include "content/files/FileTool.h"
#include "content/package/AndroidFileExtractor.h"
#include "content/package/PackageAccess.h"
#include "content/package/PackageFiles.h"
#include "core/config/GameConfig.h"
#include "platform/engine/device/Device.h"

namespace quillon {

const TypeInfo& ApkFileLoader::StaticType() {
  static const TypeInfo type = ClassBuilder<ApkFileLoader, IFileLoader>("Quillon.ApkFileLoader").Build();
  return type;
}

ApkFileLoader::ApkFileLoader(const std::string& searchPath)
    : streamingAssetsPath(engine::Device::Facts().streamingAssetsPath + "/"),
      persistentDataPath(GameConfig::persistentDataPath + "/") {
  SetSearchPath(searchPath);
}

std::string ApkFileLoader::Key(const std::string& relativePath) const {
  return searchPath_ + ToLowerAscii(relativePath);
}

NullableString ApkFileLoader::FindFileInternal(const std::string& relativePath) const {
  std::string key = Key(relativePath);
  return PackageFiles::IsFileExist(key) ? NullableString(std::move(key)) : std::nullopt;
}

NullableString ApkFileLoader::FindFile(const std::string& relativePath) {
  const NullableString key = FindFileInternal(relativePath);
  return key ? NullableString(streamingAssetsPath + *key) : std::nullopt;
}

NullableString ApkFileLoader::ExtractFile(const std::string& relativePath) {
  const std::string key = Key(relativePath);
  const std::optional<std::filesystem::path> destination = JoinChecked(persistentDataPath, key);
  if (destination) {
    const std::string path = destination->generic_string();
    // A copy already in the writable folder is newer content or an earlier extraction: never replaced.
    if (FileTool::IsFile(path)) return path;
    if (FileTool::EnsureParentPathExist(path) && PackageAccess::Current()->ExtractFile(key, path))
      return path;
  }
  ContentLog::Info("Failed extract file: " + key);
  return std::nullopt;
}

Ref<IAsyncHandler> ApkFileLoader::ExtractFileAsync(const std::string& relativePath,
                                                   ExtractCallback callback) {
  const NullableString key = FindFileInternal(relativePath);
  if (!key) return nullptr;
  const std::optional<std::filesystem::path> destination = JoinChecked(persistentDataPath, *key);
  if (!destination) return nullptr;
  Ref<AndroidFileExtractor> extractor =
      MakeRef<AndroidFileExtractor>(*key, destination->generic_string(), std::move(callback));
  extractor->Start();
  return extractor;
}

FileStream ApkFileLoader::OpenFile(const std::string& relativePath, FileMode, FileAccess, FileShare) {
  std::optional<std::string> bytes = ReadAllBytes(relativePath);
  if (!bytes) return nullptr;
  return std::make_unique<std::stringstream>(std::move(*bytes), std::ios::in | std::ios::binary);
}

NullableString ApkFileLoader::FindDirectory(const std::string& relativePath) {
  std::string key = Key(relativePath);
  return PackageFiles::IsDirectoryExist(key) ? NullableString(streamingAssetsPath + key) : std::nullopt;
}

std::optional<std::vector<std::string>> ApkFileLoader::ListDirectory(const std::string& relativePath) {
  return PackageFiles::ListDirectory(Key(relativePath));
}

std::optional<std::string> ApkFileLoader::ReadAllBytes(const std::string& relativePath) {
  const NullableString key = FindFileInternal(relativePath);
  if (!key) return std::nullopt;
  return FileTool::ReadAllBytesInStreaming(*key);
}

}  // namespace quillon
