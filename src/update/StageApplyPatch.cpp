#include "update/StageApplyPatch.h"

#include "core/config/GameConfig.h"
#include "core/config/GameVersion.h"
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
  Ref<StageApplyPatch> self(this);
  const VersionInfo version = updater->newVersion;
  RunInBackground(
      [self, version] {
        self->isSuccess = false;
        if (!StagedContent::Seal(self->srcPath, version)) {
          engine::Debug::LogWarning("Failed to seal the staged content: " + self->srcPath);
          return;
        }
        if (!StagedContent::MoveIntoCache(self->srcPath, self->dstPath, *self->progress_)) {
          DotDataManager::GuideFlow(GuideFlow::hotfix_error_write);
          return;
        }
        self->isSuccess = true;
        StagedContent::Discard(self->srcPath);
      },
      [self] { self->OnApplied(); });
}

void StageApplyPatch::OnStop() {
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
