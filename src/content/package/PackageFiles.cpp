#include "content/package/PackageFiles.h"

#include <atomic>

#include "content/package/HotUpdateFileParse.h"
#include "core/config/GameConfig.h"

namespace quillon::PackageFiles {

namespace {

struct Index {
  CachedFileList files;
  std::atomic<bool> initialized{false};
};

Index& TheIndex() {
  static Index index;
  return index;
}

}  // namespace

void Init() {
  Index& index = TheIndex();
  if (index.initialized.exchange(true)) return;
  index.files.clear();
  const std::string prefix = std::string(GameConfig::BUNDLE_FOLER) + "/";
  for (const auto& [path, info] : HotUpdateFileParse::GetPackageFiles()) {
    const std::string key = prefix + path;
    CachedFileInfo keyed = info;
    keyed.path = key;
    index.files.insert_or_assign(key, std::move(keyed));
  }
}

bool IsFileExist(const std::string& filePath) { return TheIndex().files.contains(filePath); }

CachedFileInfo GetFileInfo(const std::string& filePath) {
  const auto it = TheIndex().files.find(filePath);
  return it == TheIndex().files.end() ? CachedFileInfo{} : it->second;
}

bool IsDirectoryExist(const std::string&) { return false; }

const std::vector<DirectoryEntry>* GetDirectoryEntry(const std::string&) { return nullptr; }

std::optional<std::vector<std::string>> ListDirectory(const std::string&) { return std::nullopt; }

void ResetForTests() {
  TheIndex().files.clear();
  TheIndex().initialized = false;
}

}  // namespace quillon::PackageFiles
