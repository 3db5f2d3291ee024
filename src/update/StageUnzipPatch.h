#pragma once
/// The update stage that unpacks the downloaded patch archives, oldest first, into the staging folder,
/// checks every produced file's MD5 and writes the complete file list of the new content beside them.

#include <atomic>
#include <string>
#include <vector>

#include "content/package/CachedFileInfo.h"
#include "runtime/root/GameStartMonitor.h"
#include "update/StageBase.h"

namespace quillon {

/// Two archive layouts: "manifest.json" at the root (full files; differences are not supported by this
/// client), or "files.txt" at the root (full files listed with their MD5).
class StageUnzipPatch final : public Extends<StageUnzipPatch, StageBase> {
 public:
  static const TypeInfo& StaticType();

  void OnStart() override;
  void OnStop() override;

  /// The unpacking; a pool thread. True when the staging folder holds the whole new content's changes.
  bool Unpack();

  std::vector<CachedFileInfo> patches;
  CachedFileList patchedFiles;
  std::string resourceTempPath;
  bool isSuccess = false;
  std::atomic<int32_t> validateCount{0};
  std::atomic<int32_t> totalFileCount{0};

 private:
  int32_t ProgressDone() const override { return validateCount; }
  int32_t ProgressTotal() const override { return totalFileCount; }
  void StartUnpack();
  void OnUnpacked();
  GuideFlow ApplyManifest(const std::string& unpackFolder);
  GuideFlow ApplyFileList(const std::string& unpackFolder);
  /// Moves a checked file into the staging folder, replacing what an older archive put there.
  GuideFlow StageFile(const std::string& source, const std::string& name, const std::string& md5);
};

}  // namespace quillon
