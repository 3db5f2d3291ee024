#include "content/files/PathEncryption.h"

#include "base/Text.h"
#include "content/ContentLog.h"
#include "content/files/FileSystem.h"
#include "content/files/FileTool.h"
#include "content/files/StorageName.h"
#include "core/config/GameConfig.h"

namespace quillon::PathEncryption {

namespace {

std::unordered_set<std::string>& Excludes() {
  static std::unordered_set<std::string> excludes{"version.json", "files.txt"};
  return excludes;
}

}  // namespace

void Clear() { Excludes() = {"version.json", "files.txt"}; }

void Init() {
  Clear();
  if (!GameConfig::enableEncryptPath) return;
  const NullableString text = FileSystem::ReadEncryptText(std::string(EXCLUDE_FILE_NAME), std::nullopt);
  if (!text) {
    ContentLog::Error("Failed to open ecnryption config file: " + std::string(EXCLUDE_FILE_NAME));
    return;
  }
  ContentLog::Info("Load Encryption Config file:" + std::string(EXCLUDE_FILE_NAME));
  for (std::string_view line : Split(*text, '\n')) Excludes().insert(std::string(Trim(line)));
}

bool NeedEncrypt(std::string_view path) { return !Excludes().contains(ToLowerAscii(path)); }

std::string TryEncryptPath(std::string_view path) {
  if (!GameConfig::enableAssetBundle) return std::string(path);
  std::string normal = FileTool::FormatPath(ToLowerAscii(path));
  if (GameConfig::enableEncryptPath && !Excludes().contains(normal)) return StorageNameOf(normal);
  return normal;
}

std::string EncryptPath(std::string_view path) {
  if (!GameConfig::enableAssetBundle) return std::string(path);
  std::string lower = ToLowerAscii(path);
  return GameConfig::enableEncryptPath ? StorageNameOf(lower) : lower;
}

}  // namespace quillon::PathEncryption
