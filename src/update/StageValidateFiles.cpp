/*
 * Compares the cache folder with its own file list and with the package's list, off the calling
 * thread, and then either passes the cached list to the updater or reboots. Check does the work in
 * two steps: it first looks for required files that are absent, then hashes every listed file it
 * found. A false result leads to a repair and a reboot, while a cache that does not exist or holds
 * no files passes.
 */
#include "update/StageValidateFiles.h"

#include <unordered_set>

#include "base/Text.h"
#include "content/files/FileSystem.h"
#include "content/files/FileTool.h"
#include "content/package/HotUpdateFileParse.h"
#include "core/config/GameConfig.h"
#include "platform/engine/log/Debug.h"
#include "runtime/text/Language.h"
#include "update/HotUpdater.h"

namespace quillon {

using engine::Debug::Log;
using engine::Debug::LogWarning;

const TypeInfo& StageValidateFiles::StaticType() {
  static const TypeInfo type =
      ClassBuilder<StageValidateFiles, StageBase>("Quillon.StageValidateFiles").Build();
  return type;
}

void StageValidateFiles::OnStart() {
  isSuccess = false;
  updater->SetProgress(-1, Language::LaunchGetText("host.validate_local_resource"));
  WatchProgress(true);
  // Loaded before the background work starts, because Check compares against this list and refuses
  // to run on an empty one.
  packageFiles = HotUpdateFileParse::GetPackageFiles();
  Ref<StageValidateFiles> self(this);
  RunInBackground(
      [self] {
        self->isSuccess = self->Check();
        // The repair belongs to the background step, so it is done by the time OnValidateFinish
        // reboots.
        if (!self->isSuccess) HotUpdater::Repair();
      },
      [self] { self->OnValidateFinish(); });
}

void StageValidateFiles::OnStop() { WatchProgress(false); }

// The updater receives the list and loses its validation flag only after a successful check; a
// failed one leaves both as they were.
void StageValidateFiles::OnValidateFinish() {
  if (!isSuccess) return HotUpdater::Reboot();
  updater->needValidateFile = false;
  updater->localFiles = cachedFiles;
  Finish();
}

bool StageValidateFiles::Check() {
  if (packageFiles.empty()) {
    LogWarning("[ValidateFile]Package Files is empty");
    return false;
  }
  Log("[ValidateFile]Package Files count============================" + ToText(packageFiles.size()));
  const std::string& cache = GameConfig::cachedAssetPath;
  cachedAssetPathSlash = FileTool::FormatPathWithSlash(cache);
  if (!FileTool::IsDirectory(cache)) {
    LogWarning("[ValidateFile]Cache folder doesn't exist.");
    return true;
  }
  const std::optional<std::vector<std::string>> files = HotUpdateFileParse::ListDir(cache);
  if (!files || files->empty()) {
    LogWarning("[ValidateFile]Cache folder is empty, cache folde");
    return true;
  }
  // Paths are relative to the cache folder, as they are in the lists. The set answers the presence
  // tests below without going back to the disk.
  const std::unordered_set<std::string> present(files->begin(), files->end());
  const auto inCache = [&](const std::string& path) { return present.contains(path); };
  // A cache with files but no version cannot be matched to any content, so it fails.
  // StagedContent::FinishWaitingPatch deletes this file on purpose when a move breaks off.
  if (!inCache("version.json")) {
    LogWarning("[ValidateFile]Version file was not found");
    return false;
  }
  std::vector<CachedFileInfo> differ;
  const std::string listPath = cachedAssetPathSlash + "files.txt";
  if (inCache("files.txt")) {
    std::optional<CachedFileList> list = HotUpdateFileParse::ParseFile(listPath);
    if (!list) {
      LogWarning("[ValidateFile]Failed to load file list: " + listPath);
      return false;
    }
    cachedFiles = std::move(*list);
    Log("[ValidateFile]Cached list files count: " + ToText(cachedFiles.size()));
    // Files whose cached entry differs from the package's have to come from the cache, so each of
    // them must be present.
    differ = HotUpdateFileParse::GetDifferFiles(cachedFiles, packageFiles);
  } else {
    LogWarning("[ValidateFile]Cached list file doesn't exist: " + listPath);
    // Without a cached list the package's list stands in. differ then stays empty, and a cached
    // file passes only if its hash equals the package's.
    cachedFiles = packageFiles;
    FileSystem::ExtractFile("version.json");
  }
  Log("[ValidateFile]Differ file count:" + ToText(differ.size()));
  for (const CachedFileInfo& file : differ) {
    if (!inCache(file.path)) {
      LogWarning("[ValidateFile]Lost cached file:" + file.path);
      return false;
    }
  }
  validateCount = 0;
  needValidataAssetsCount = static_cast<int32_t>(files->size());
  Log("[ValidateFile]Local file count:" + ToText(files->size()));
  for (const std::string& file : *files) {
    // Counted before the two skipped files are passed over, so the progress still reaches its
    // total: 10 files with both of them present end at 10 of 10.
    ++validateCount;
    if (file == "version.json" || file == "files.txt") continue;
    const std::string full = cachedAssetPathSlash + file;
    // One listed file with a wrong hash fails the whole check. A file that no list names is merely
    // deleted, and the loop goes on.
    if (const auto listed = cachedFiles.find(file); listed != cachedFiles.end()) {
      const std::string md5 = FileTool::GetFileMD5(full).value_or("");
      if (md5 != listed->second.hash) {
        LogWarning(Format("[ValidateFile]File {0} hash doesn't match: local {1}, file list: {2}", file, md5,
                          listed->second.hash));
        return false;
      }
    } else {
      Log("[ValidateFile]Remove unused file: " + full);
      FileTool::DeleteFileSafe(full);
    }
  }
  return true;
}

}  // namespace quillon
