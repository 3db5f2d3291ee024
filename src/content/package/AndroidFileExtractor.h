#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "content/files/IFileLoader.h"
#include "content/package/IAsyncHandler.h"
#include "content/package/PackageAccess.h"

namespace quillon {

/// Copies one package file to a real file on a pool thread and reports to its callback on the main
/// thread. Start, Stop and the callback belong to the main thread; GetProgress may be read from any.
class AndroidFileExtractor : public Extends<AndroidFileExtractor, IAsyncHandler> {
 public:
  static const TypeInfo& StaticType();

  /// Asks the package side for an extractor of `srcFilePath` (the streaming-assets location cut off its
  /// front); nothing is copied yet.
  AndroidFileExtractor(const std::string& srcFilePath, std::string dstFilePath, ExtractCallback callback);

  bool isRunning() const override { return running_; }
  bool isSuccess() const override { return shared_->success; }
  float GetProgress() const override;
  /// Starts a copy; does nothing while one runs.
  void Start() override;
  /// Drops the callback, tells the copy to stop and is idle at once.
  void Stop() override;

 private:
  void OnJobEnded(uint32_t generation);

  /// What the pool jobs share with this object, which they may outlive.
  struct Shared {
    std::shared_ptr<PackageExtractor> instance;
    std::mutex runMutex;  ///< a stopped run may still be ending when the next one starts
    std::atomic<bool> success{false};
  };

  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  bool running_ = false;
  uint32_t generation_ = 0;  ///< renewed by Stop, so a stopped job's hand-back finds nothing to do
  ExtractCallback callback_;
  std::string dstFilePath_;
};

}  // namespace quillon
