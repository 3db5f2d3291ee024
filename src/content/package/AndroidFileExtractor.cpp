#include "content/package/AndroidFileExtractor.h"

#include "base/Error.h"
#include "content/ContentLog.h"
#include "content/files/FileTool.h"
#include "core/loop/GameLoop.h"
#include "platform/android/JavaRuntime.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/threading/ThreadPool.h"

namespace quillon {

const TypeInfo& IAsyncHandler::StaticType() {
  static const TypeInfo type = ClassBuilder<IAsyncHandler, Object>("Quillon.IAsyncHandler").Build();
  return type;
}

const TypeInfo& AndroidFileExtractor::StaticType() {
  static const TypeInfo type =
      ClassBuilder<AndroidFileExtractor, IAsyncHandler>("Quillon.AndroidFileExtractor").Build();
  return type;
}

AndroidFileExtractor::AndroidFileExtractor(const std::string& srcFilePath, std::string dstFilePath,
                                           ExtractCallback callback)
    : callback_(std::move(callback)), dstFilePath_(std::move(dstFilePath)) {
  shared_->instance =
      PackageAccess::Current()->CreateFileExtractor(PackageAccess::ToAndroidPath(srcFilePath), dstFilePath_);
}

float AndroidFileExtractor::GetProgress() const {
  return shared_->instance ? shared_->instance->progress() : 0.0f;
}

void AndroidFileExtractor::Start() {
  if (running_) return;
  running_ = true;
  FileTool::EnsureParentPathExist(dstFilePath_);
  engine::ThreadPool::Shared().RunBlocking(
      [self = RefTo(this), shared = shared_, generation = generation_, destination = dstFilePath_] {
        try {
          // The Java side's extractor may only be run from a thread attached to it.
          const android::JavaRuntime::ThreadAttachment attached;
          std::lock_guard lock(shared->runMutex);
          if (!shared->instance) throw InvalidOperationError("the package side gave no extractor");
          // A file already at the destination is cached content, which a package copy must not replace.
          shared->success = FileTool::IsFile(destination) || shared->instance->run();
        } catch (const std::exception& error) {
          engine::Debug::LogException(error);
          // A run that failed reports failure, whatever an earlier run of the same job gave.
          shared->success = false;
        }
        GameLoop::SRunInMainThread([self, generation] { self->OnJobEnded(generation); });
      });
}

void AndroidFileExtractor::OnJobEnded(uint32_t generation) {
  if (generation != generation_) return;
  running_ = false;
  if (callback_) callback_(shared_->success);
}

void AndroidFileExtractor::Stop() {
  callback_ = nullptr;
  if (shared_->instance) shared_->instance->stop();
  running_ = false;
  ++generation_;
}

}  // namespace quillon
