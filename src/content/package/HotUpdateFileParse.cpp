#include "content/package/HotUpdateFileParse.h"

#include <algorithm>
#include <charconv>
#include <mutex>

#include "base/Error.h"
#include "base/Files.h"
#include "base/Text.h"
#include "content/ContentLog.h"
#include "content/files/FileTool.h"
#include "core/config/GameConfig.h"

namespace quillon::HotUpdateFileParse {

namespace {

int32_t ParseSize(std::string_view text) {
  text = Trim(text);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

struct PackageList {
  std::mutex mutex;
  bool loaded = false;
  CachedFileList files;
};

PackageList& ThePackageList() {
  static PackageList list;
  return list;
}

}  // namespace

CachedFileList ParseText(std::string_view content) {
  CachedFileList files;
  const std::vector<std::string_view> lines = Split(content, '\n');
  for (size_t i = 0; i < lines.size(); i += 3) {
    const std::string path(Trim(lines[i]));
    if (path.empty()) continue;
    if (i + 2 >= lines.size()) {
      ContentLog::Error(Format("Failed parse for line: {0}, {1}, {2}", i, path,
                               std::string_view("the list ends inside the entry")));
      continue;
    }
    CachedFileInfo info{path, std::string(Trim(lines[i + 1])), ParseSize(lines[i + 2]), {}, {}};
    files.insert_or_assign(path, std::move(info));
  }
  return files;
}

std::optional<CachedFileList> ParseFile(const std::string& path) {
  const NullableString text = FileTool::ReadAllTextSafe(path);
  if (!text) return std::nullopt;
  return ParseText(*text);
}

void SaveFile(const std::string& path, const CachedFileList& files) {
  std::vector<const CachedFileInfo*> sorted;
  sorted.reserve(files.size());
  for (const auto& entry : files) sorted.push_back(&entry.second);
  std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->path < b->path; });
  std::string text;
  for (const CachedFileInfo* info : sorted) {
    text += info->path + "\n" + info->hash + "\n" + ToText(info->fileSize) + "\n";
  }
  if (!WriteFileAtomic(path, text)) throw IOError("cannot write the file list " + path);
}

const CachedFileList& GetPackageFiles() {
  PackageList& list = ThePackageList();
  std::lock_guard lock(list.mutex);
  if (!list.loaded) {
    list.loaded = true;
    const std::string path = GameConfig::GetPathInPackage("files.txt");
    ContentLog::Info("package list path:" + path);
    if (NullableString text = FileTool::ReadAllTextInStreaming(path)) {
      list.files = ParseText(*text);
    } else if (GameConfig::releaseMode) {
      ContentLog::Error("failed to read package file list.");
    }
  }
  return list.files;
}

std::vector<CachedFileInfo> GetDifferFiles(const CachedFileList& cachedFiles,
                                           const CachedFileList& packageFiles) {
  std::vector<CachedFileInfo> differ;
  for (const auto& [path, info] : cachedFiles) {
    const auto other = packageFiles.find(path);
    if (other == packageFiles.end() || other->second.hash != info.hash) differ.push_back(info);
  }
  return differ;
}

std::optional<std::vector<std::string>> ListDir(const std::string& path) {
  if (!FileTool::IsDirectory(path)) return std::nullopt;
  std::optional<std::vector<std::string>> files =
      FileTool::ListDir(path, "*.*", FileTool::SearchOption::AllDirectories);
  if (files)
    ContentLog::Info("***********cacheAsset folder files count**************" + ToText(files->size()));
  return files;
}

void ResetPackageFilesForTests() {
  PackageList& list = ThePackageList();
  std::lock_guard lock(list.mutex);
  list.loaded = false;
  list.files.clear();
}

}  // namespace quillon::HotUpdateFileParse
