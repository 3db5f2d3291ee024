#pragma once
/// The update stage of scatter mode: downloads the server's file list and every single file that differs
/// from the cache into the staging folder.

#include <string>
#include <vector>

#include "content/download/DownloadTask.h"
#include "content/package/CachedFileInfo.h"
#include "update/StageBase.h"

namespace quillon {

class StageDownloadPatchScattered final : public Extends<StageDownloadPatchScattered, StageBase> {
 public:
  static const TypeInfo& StaticType();

  void OnStart() override;

  std::string fileListContent;
  std::vector<CachedFileInfo> needDownloadPatches;

 private:
  void DownloadList();
  void OnList(const Ref<DownloadTask>& task);
  /// False when the list is unusable: empty, or naming a path outside the staging folder.
  bool Collect();
  void OnCollected();

  bool collected_ = false;
};

}  // namespace quillon
