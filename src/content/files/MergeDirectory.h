#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "base/Delegate.h"
#include "base/Ref.h"
#include "base/TypeInfo.h"

namespace quillon {

/// Lays a folder tree over another on a pool thread, with progress and cancellation, and reports to a
/// callback on the main thread. Start, Stop and the callback belong to the main thread; GetProgress may
/// be read from any.
class MergeDirectory : public Extends<MergeDirectory, Object> {
 public:
  static const TypeInfo& StaticType();
  using Callback = Delegate<void(bool success)>;

  MergeDirectory(std::string srcPath, std::string dstPath, Callback callback);

  /// Copy over existing files; true unless changed.
  bool replace() const { return replace_; }
  void replace(bool value) { replace_ = value; }
  /// Files attempted over files found; 0 before the count is known.
  float GetProgress() const;
  /// Starts the job; does nothing while one runs or after Stop.
  void Start();
  /// Drops the callback and cancels for good: the job stops before its next file and never reports.
  void Stop();
  bool isRunning() const { return running_; }

 private:
  /// What the pool job shares with this object.
  struct Progress {
    std::atomic<int32_t> totalCount{0};
    std::atomic<int32_t> copyedCount{0};
    std::atomic<int32_t> failedCount{0};
    std::atomic<bool> canceled{false};
  };

  /// True when the source was listed and every file copied. Pool thread.
  static bool Run(const std::string& source, const std::string& destination, bool replace,
                  Progress& progress);
  void OnJobEnded(bool whole);

  std::string srcPath_;
  std::string dstPath_;
  Callback callback_;
  bool running_ = false;
  bool replace_ = true;
  std::shared_ptr<Progress> progress_ = std::make_shared<Progress>();
};

}  // namespace quillon
