#pragma once
/// The last stage of an update run: seals the staging folder, moves it into the cache and reboots into
/// the new content (see StagedContent for the order that survives a kill and a full disk).

#include <cstdint>
#include <memory>
#include <string>

#include "update/StageBase.h"
#include "update/StagedContent.h"

namespace quillon {

class StageApplyPatch final : public Extends<StageApplyPatch, StageBase> {
 public:
  static const TypeInfo& StaticType();

  void OnStart() override;
  void OnStop() override;

  std::string srcPath;
  std::string dstPath;
  bool isSuccess = false;

 private:
  int32_t ProgressDone() const override { return progress_->done; }
  int32_t ProgressTotal() const override { return progress_->total; }
  /// Seals the staging folder and moves it into the cache on a pool thread.
  void Apply();
  void OnApplied();
  /// The staging folder could not be sealed (a full disk): the cache is untouched, and the box offers to
  /// try again once there is room, or to quit; the next start runs the update again.
  void OnSealFailed();

  /// Written by the pool job, read by its continuation.
  bool sealed_ = false;
  uint64_t stagedBytes_ = 0;
  std::shared_ptr<StagedContent::Progress> progress_ = std::make_shared<StagedContent::Progress>();
};

}  // namespace quillon
