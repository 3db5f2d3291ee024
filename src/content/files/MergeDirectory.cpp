#include "content/files/MergeDirectory.h"

#include <filesystem>

#include "base/Error.h"
#include "base/Text.h"
#include "content/ContentLog.h"
#include "content/files/FileTool.h"
#include "content/files/TreeCopy.h"
#include "core/loop/GameLoop.h"
#include "platform/engine/threading/ThreadPool.h"

namespace quillon {

const TypeInfo& MergeDirectory::StaticType() {
  static const TypeInfo type = ClassBuilder<MergeDirectory, Object>("Quillon.MergeDirectory").Build();
  return type;
}

MergeDirectory::MergeDirectory(std::string srcPath, std::string dstPath, Callback callback)
    : srcPath_(std::move(srcPath)), dstPath_(std::move(dstPath)), callback_(std::move(callback)) {}

float MergeDirectory::GetProgress() const {
  const int32_t total = progress_->totalCount;
  return total <= 0 ? 0.0f : static_cast<float>(progress_->copyedCount) / static_cast<float>(total);
}

void MergeDirectory::Start() {
  if (running_) return;
  running_ = true;
  engine::ThreadPool::Shared().RunBlocking([self = RefTo(this), source = srcPath_, destination = dstPath_,
                                            replace = replace_, progress = progress_] {
    bool whole = false;
    try {
      whole = Run(source, destination, replace, *progress);
    } catch (const std::exception& error) {
      ContentLog::Warning(std::string("MergeDirectory Failed: ") + error.what());
    }
    if (!progress->canceled) GameLoop::SRunInMainThread([self, whole] { self->OnJobEnded(whole); });
  });
}

void MergeDirectory::Stop() {
  callback_ = nullptr;
  running_ = false;
  progress_->canceled = true;
}

void MergeDirectory::OnJobEnded(bool whole) {
  running_ = false;
  if (callback_ && !progress_->canceled) callback_(whole);
}

bool MergeDirectory::Run(const std::string& source, const std::string& destination, bool replace,
                         Progress& progress) {
  // A source that cannot be listed merged nothing: that is a failure, not an empty success.
  const auto files = FileTool::ListDir(source, "*.*", FileTool::SearchOption::AllDirectories);
  if (!files) return false;
  progress.copyedCount = 0;
  progress.failedCount = 0;
  progress.totalCount = static_cast<int32_t>(files->size());
  for (const std::string& relative : *files) {
    if (progress.canceled) break;
    const std::string target = FileTool::FormatPathWithSlash(destination) + relative;
    const std::string from = FileTool::FormatPathWithSlash(source) + relative;
    if (!CopyIntoTree(from, target, replace, true)) ++progress.failedCount;
    ++progress.copyedCount;
  }
  if (progress.failedCount > 0) {
    ContentLog::Warning(
        Format("MergeDirectory Failed, total {0}, failed {1}", files->size(), progress.failedCount.load()));
  }
  return progress.failedCount == 0;
}

}  // namespace quillon
