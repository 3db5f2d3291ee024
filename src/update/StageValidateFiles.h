#pragma once
/// The first stage of an update run: checks the cache folder against the content file lists. Files that
/// must be in the cache must be there with the right MD5, unlisted files are deleted, and any damage
/// repairs the cache by deleting it and rebooting.

#include <atomic>
#include <string>

#include "content/package/CachedFileInfo.h"
#include "update/StageBase.h"

namespace quillon {

class StageValidateFiles final : public Extends<StageValidateFiles, StageBase> {
 public:
  static const TypeInfo& StaticType();

  void OnStart() override;
  void OnStop() override;

  /// The check itself; any thread. Fills cachedFiles.
  bool Check();

  CachedFileList packageFiles;
  CachedFileList cachedFiles;
  std::string cachedAssetPathSlash;
  std::atomic<int32_t> validateCount{0};
  std::atomic<int32_t> needValidataAssetsCount{0};
  bool isSuccess = false;

 private:
  int32_t ProgressDone() const override { return validateCount; }
  int32_t ProgressTotal() const override { return needValidataAssetsCount; }
  void OnValidateFinish();
};

}  // namespace quillon
