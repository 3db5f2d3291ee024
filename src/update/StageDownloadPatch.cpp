/*
 * Works out which patch archives are newer than the local version and gets them into the patch
 * folder. A pool job builds the list and hashes archives already there, and the main thread passes
 * the missing ones to the shared downloader. The stage finishes once all of them are present,
 * leaving the full list in the updater.
 */
#include "update/StageDownloadPatch.h"

#include "base/Text.h"
#include "content/files/FileTool.h"
#include "core/config/GameVersion.h"
#include "platform/engine/log/Debug.h"
#include "update/HotUpdater.h"
#include "update/PatchFileDownloader.h"
#include "update/UpdateTexts.h"

namespace quillon {

const TypeInfo& StageDownloadPatch::StaticType() {
  static const TypeInfo type =
      ClassBuilder<StageDownloadPatch, StageBase>("Quillon.StageDownloadPatch").Build();
  return type;
}

void StageDownloadPatch::OnStart() {
  updater->SetProgress(-1, UpdateTexts::Get("ui.gather_patch_files"));
  allPatchVersions = updater->newVersionData.patches;
  localVersion = GameVersion::localVersionInfo;
  Ref<StageDownloadPatch> self(this);
  RunInBackground([self] { self->collected_ = self->Collect(); }, [self] { self->OnCollected(); });
}

bool StageDownloadPatch::Collect() {
  patches.clear();
  needDownloadPatches.clear();
  const std::string& folder = updater->patchPath;
  if (!FileTool::EnsurePathExist(folder)) return false;
  for (const PatchVersion& version : allPatchVersions) {
    // Equal versions are skipped too: with 1.0.5 installed, 1.0.4 and 1.0.5 are passed over and
    // 1.0.6 is kept.
    if (version.versionInfo.CompareTo(localVersion) <= 0) continue;
    const std::string name = version.v + ".zip";
    patches.push_back({.path = name,
                       .hash = version.m,
                       .fileSize = version.s,
                       .localPath = folder + "/" + name,
                       .url = updater->resourceURL->Get(updater->channel, updater->platform, name)});
  }
  for (const CachedFileInfo& patch : patches) {
    // An archive left by an earlier run is reused only if its MD5 matches. Without an expected
    // hash it is downloaded again: an unreadable file also yields an empty text, which would
    // otherwise count as a match.
    if (FileTool::IsFile(patch.localPath) && !patch.hash.empty() &&
        FileTool::GetFileMD5(patch.localPath).value_or("") == patch.hash) {
      engine::Debug::Log(Format("[updater]补丁文件已经存在: {0}, {1}", patch.path, patch.hash));
      continue;
    }
    needDownloadPatches.push_back(patch);
  }
  // Tests `patches`, not `needDownloadPatches`: when each archive is already on disk the result is
  // still true and the stage goes straight on.
  return !patches.empty();
}

void StageDownloadPatch::OnCollected() {
  Ref<StageDownloadPatch> self(this);
  if (!collected_) {
    UpdateTexts::ShowBox(MessageBoxType::OK, UpdateTexts::Get("ui.error"),
                         UpdateTexts::Get("ui.failed_connect_resource_server"), UpdateTexts::Get("ui.retry"),
                         [self] {
                           if (self->isRunning)
                             self->RunInBackground([self] { self->collected_ = self->Collect(); },
                                                   [self] { self->OnCollected(); });
                         });
    return;
  }
  if (needDownloadPatches.empty()) return OnDownloaded();
  updater->patchDownloader->Download(
      needDownloadPatches,
      [self] {
        if (self->isRunning) self->OnDownloaded();
      },
      false);
}

void StageDownloadPatch::OnDownloaded() {
  // Hands over all newer patches, including those that needed no download.
  updater->patches = patches;
  Finish();
}

}  // namespace quillon
