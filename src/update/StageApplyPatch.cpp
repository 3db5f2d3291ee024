/*
 * Turns the staged files into the live content and restarts into it. A pool job seals the staging
 * folder and then moves it into the cache, while the frame callback reports the shared progress
 * counters. Back on the main thread, a failed seal opens a retry box, and anything past the seal
 * records the new version and reboots. The run ends with that reboot, not with a call to Finish.
 */
#include "update/StageApplyPatch.h"

#include "core/config/GameConfig.h"
#include "core/config/GameVersion.h"
#include "platform/engine/frame/Application.h"
#include "platform/engine/log/Debug.h"
#include "runtime/root/GameStartMonitor.h"
#include "update/HotUpdater.h"
#include "update/UpdateTexts.h"

namespace quillon {

const TypeInfo& StageApplyPatch::StaticType() {
  static const TypeInfo type = ClassBuilder<StageApplyPatch, StageBase>("Quillon.StageApplyPatch").Build();
  return type;
}

void StageApplyPatch::OnStart() {
  updater->SetProgress(-1, UpdateTexts::Get("ui.apply_patch"));
  WatchProgress(true);
  srcPath = updater->resourceTempPath;
  dstPath = GameConfig::cachedAssetPath;
  Apply();
}

void StageApplyPatch::Apply() {
  Ref<StageApplyPatch> self(this);
  // Copied on the main thread, so the pool job doesn't read the updater's field.
  const VersionInfo version = updater->newVersion;
  RunInBackground(
      [self, version] {
        self->isSuccess = false;
        self->sealed_ = StagedContent::Seal(self->srcPath, version);
        if (!self->sealed_) {
          // Nothing has reached the cache: the run can wait for room, as a download does.
          engine::Debug::LogError("[updater]Failed to seal the staged content: " + self->srcPath);
          DotDataManager::GuideFlow(GuideFlow::hotfix_error_write);
          self->stagedBytes_ = StagedContent::SizeOf(self->srcPath);
          return;
        }
        // The continuation looks at `sealed_` alone, so a failed move still leads to OnApplied,
        // with `isSuccess` left false. Discard must wait for a complete move, because the staging
        // folder is what an unfinished one would resume from.
        if (!StagedContent::MoveIntoCache(self->srcPath, self->dstPath, *self->progress_)) {
          DotDataManager::GuideFlow(GuideFlow::hotfix_error_write);
          return;
        }
        self->isSuccess = true;
        StagedContent::Discard(self->srcPath);
      },
      [self] { self->sealed_ ? self->OnApplied() : self->OnSealFailed(); });
}

void StageApplyPatch::OnSealFailed() {
  Ref<StageApplyPatch> self(this);
  UpdateTexts::ShowBox(
      MessageBoxType::OK, UpdateTexts::Get("ui.error"),
      UpdateTexts::Format("ui.query_download_resource_not_enough_disk",
                          {UpdateTexts::Megabytes(static_cast<double>(stagedBytes_))}),
      UpdateTexts::Get("ui.retry"),
      [self] {
        // The box can outlast the stage, so a click after a stop must not start a new job.
        if (self->isRunning) self->Apply();
      },
      [] { engine::Application::Quit(); });
}

void StageApplyPatch::OnStop() {
  // RunInBackground tests `isRunning` only before the job's work begins; this flag is the signal
  // shared with a move already under way.
  progress_->stop = true;
  WatchProgress(false);
}

void StageApplyPatch::OnApplied() {
  engine::Debug::Log("[updater]Apply patch finished.");
  GameVersion::localVersionInfo = updater->newVersion;
  updater->localFiles = updater->newLocalFiles;
  updater->needValidateFile = true;
  // A failed move leaves the staging folder sealed; the start after the reboot finishes it or, when it
  // cannot, rebuilds the cache.
  DotDataManager::GuideFlow(GuideFlow::hotfix_asset_done);
  HotUpdater::Reboot();
}

}  // namespace quillon
