#pragma once
/// The update stage that unpacks the downloaded patch archives, oldest first, into the staging folder,
/// checks every produced file's MD5 and writes the complete file list of the new content beside them.

#include <atomic>
#include <string>
#include <vector>

#include "content/files/FilesToZip.h"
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
  /// Unpacks every archive; false at the first failure.
  bool UnpackArchives();
  /// What a pass leaves behind when it fails: the unpack folder, the difference output and the staging
  /// folder, so a retry box never waits beside a half-unpacked patch.
  void RemoveTemporaries() const;
  /// The most bytes each entry of the archive may unpack to.
  FilesToZip::EntrySizeLimit EntryLimits(const std::string& archive) const;
  int32_t ProgressDone() const override { return validateCount; }
  int32_t ProgressTotal() const override { return totalFileCount; }
  void StartUnpack();
  void OnUnpacked();
  GuideFlow ApplyManifest(const std::string& unpackFolder);
  GuideFlow ApplyFileList(const std::string& unpackFolder);
  /// Moves a checked file into the staging folder, replacing what an older archive put there.
  GuideFlow StageFile(const std::string& source, const std::string& name, const std::string& md5);

  /// Bytes an entry may unpack to when the archive gives no size for it; read from the settings at start.
  uint64_t undeclaredEntryBound_ = 0;
};

}  // namespace quillon
