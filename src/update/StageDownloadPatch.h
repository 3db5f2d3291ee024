#pragma once
/// The update stage that downloads the patch archive of every version newer than the local content into
/// the patch folder.

#include <vector>

#include "content/package/CachedFileInfo.h"
#include "update/StageBase.h"
#include "update/UpdateVersionData.h"

namespace quillon {

class StageDownloadPatch final : public Extends<StageDownloadPatch, StageBase> {
 public:
  static const TypeInfo& StaticType();

  void OnStart() override;

  std::vector<PatchVersion> allPatchVersions;
  VersionInfo localVersion;
  std::vector<CachedFileInfo> patches;
  std::vector<CachedFileInfo> needDownloadPatches;

 private:
  /// False when the collection failed; that never reads as "nothing to download".
  bool Collect();
  void OnCollected();
  void OnDownloaded();

  bool collected_ = false;
};

}  // namespace quillon
