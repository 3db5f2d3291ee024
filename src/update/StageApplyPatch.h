#pragma once
/// The last stage of an update run: seals the staging folder, moves it into the cache and reboots into
/// the new content (see StagedContent for the order that survives a kill).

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
  void OnApplied();

  std::shared_ptr<StagedContent::Progress> progress_ = std::make_shared<StagedContent::Progress>();
};

}  // namespace quillon
