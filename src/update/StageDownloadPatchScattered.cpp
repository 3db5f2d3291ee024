/*
 * Brings single changed files into the staging folder instead of whole archives. It downloads the
 * server's file list, and a pool job compares that with the local list, keeps intact leftovers in
 * the staging folder, queues the rest and deletes what is no longer wanted. The downloader then
 * fetches the queue, and the stage finishes when it is empty or complete. An unusable list leads
 * back to downloading the list.
 */
#include "update/StageDownloadPatchScattered.h"

#include <unordered_set>

#include "base/Text.h"
#include "content/files/FileTool.h"
#include "content/package/HotUpdateFileParse.h"
#include "platform/engine/log/Debug.h"
#include "update/ContentNames.h"
#include "update/HotUpdater.h"
#include "update/PatchFileDownloader.h"
#include "update/UpdateTexts.h"

namespace quillon {

using engine::Debug::LogWarning;

const TypeInfo& StageDownloadPatchScattered::StaticType() {
  static const TypeInfo type =
      ClassBuilder<StageDownloadPatchScattered, StageBase>("Quillon.StageDownloadPatchScattered").Build();
  return type;
}

void StageDownloadPatchScattered::OnStart() {
  updater->SetProgress(-1, UpdateTexts::Get("ui.gather_patch_files"));
  DownloadList();
}

void StageDownloadPatchScattered::DownloadList() {
  // The retry boxes call this without a check of their own, so a click after the stage was stopped
  // ends here.
  if (!isRunning) return;
  Ref<DownloadTask> task = MakeRef<DownloadTask>();
  task->url = updater->resourceURL->Get(updater->channel, updater->platform, "files.txt");
  task->timeout = 30;
  Ref<StageDownloadPatchScattered> self(this);
  task->callBackSystem = [self](const Ref<DownloadTask>& done) {
    if (self->isRunning) self->OnList(done);
  };
  HttpDownloader::Instance->DownloadDirectly(task);
}

namespace {

void ShowRetryBox(std::function<void()> retry) {
  UpdateTexts::ShowBox(MessageBoxType::OK, UpdateTexts::Get("ui.error"),
                       UpdateTexts::Get("ui.failed_connect_resource_server"), UpdateTexts::Get("ui.retry"),
                       std::move(retry));
}

}  // namespace

void StageDownloadPatchScattered::OnList(const Ref<DownloadTask>& task) {
  Ref<StageDownloadPatchScattered> self(this);
  if (!task->isOK()) {
    if (updater->resourceURL->Next()) return DownloadList();
    return ShowRetryBox([self] { self->DownloadList(); });
  }
  fileListContent = task->text().value_or("");
  // Collect only appends to this list, so a second round after a retry would otherwise queue files
  // twice.
  needDownloadPatches.clear();
  RunInBackground([self] { self->collected_ = self->Collect(); }, [self] { self->OnCollected(); });
}

bool StageDownloadPatchScattered::Collect() {
  collected_ = false;
  const CachedFileList remote = HotUpdateFileParse::ParseText(fileListContent);
  if (remote.empty()) {
    engine::Debug::LogError("[updater]The server's file list is empty");
    return false;
  }
  // Paths are joined to the staging folder below, so all of them are checked before anything is
  // written. A single bad one rejects the list with the updater's lists and the folder untouched.
  for (const auto& [path, info] : remote) {
    if (!ContentNames::IsSafe(path)) {
      engine::Debug::LogError("[updater]The server's file list names an unusable path: " + path);
      return false;
    }
  }
  const std::vector<CachedFileInfo> changed = HotUpdateFileParse::GetDifferFiles(remote, updater->localFiles);
  // StageApplyPatch later makes this the local list, so it holds the full remote list and not just
  // the changes.
  updater->newLocalFiles = remote;
  const std::string& staging = updater->resourceTempPath;
  FileTool::EnsurePathExist(staging);
  // If the folder can't be listed, the result is empty and the cleanup at the end deletes nothing.
  const std::vector<std::string> existing =
      HotUpdateFileParse::ListDir(staging).value_or(std::vector<std::string>{});
  HotUpdateFileParse::SaveFile(staging + "/files.txt", remote);
  std::unordered_set<std::string> wanted{"files.txt"};
  for (const CachedFileInfo& file : changed) {
    // Marked as wanted before the MD5 test, so that a file kept from an earlier run isn't deleted
    // below. With a and b staged and a and c changed, an intact a stays, c is queued and b is
    // deleted.
    wanted.insert(file.path);
    const std::string target = staging + "/" + file.path;
    if (FileTool::IsFile(target) && FileTool::GetFileMD5(target).value_or("") == file.hash) {
      engine::Debug::Log(Format("[updater]补丁文件已经存在: {0}, {1}", file.path, file.hash));
      continue;
    }
    needDownloadPatches.push_back(
        {.path = file.path,
         .hash = file.hash,
         .fileSize = file.fileSize,
         .localPath = target,
         .url = updater->resourceURL->Get(updater->channel, updater->platform, file.path)});
  }
  // The staging folder is later moved into the cache, so a leftover from an older list would end
  // up there too.
  for (const std::string& file : existing) {
    if (wanted.contains(file)) continue;
    LogWarning("[updater]delete unused file: " + staging + "/" + file);
    FileTool::DeleteFileSafe(staging + "/" + file);
  }
  return true;
}

void StageDownloadPatchScattered::OnCollected() {
  Ref<StageDownloadPatchScattered> self(this);
  // A list that could not be used never reads as "nothing to download": the version would advance.
  if (!collected_) return ShowRetryBox([self] { self->DownloadList(); });
  // An empty queue here means the staging folder already holds each changed file, if there were
  // any.
  if (needDownloadPatches.empty()) return Finish();
  updater->patchDownloader->Download(
      needDownloadPatches,
      [self] {
        if (self->isRunning) self->Finish();
      },
      false);
}

}  // namespace quillon
