#pragma once
/// One latency probe: a number of attempts against one address, run back to back on a pool thread, ending
/// in one completion on the main thread. The result is the average time of the successful attempts, or
/// 1000 when none succeeded. Times come from the monotonic clock. A probe is used once.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "base/Delegate.h"
#include "base/Ref.h"
#include "base/TypeInfo.h"

namespace quillon {

enum class PingType : int32_t { Normal = 1, Http = 2, Socket = 3 };

class SinglePing : public Extends<SinglePing, Object> {
 public:
  static const TypeInfo& StaticType();

  /// The result when no attempt succeeded, ms.
  static constexpr int32_t kNoAnswer = 1000;

  /// Begins the probe; main thread. Throws when the address cannot be used (a port that is no number).
  virtual void Start() = 0;
  /// The average round trip of the successful attempts, ms, or kNoAnswer.
  int32_t GetPingTime() const;

  /// What to probe: a host or URL, a URL, or host:port, by kind.
  std::string address;
  /// Per-attempt time limit, ms.
  int32_t timeout = 3000;
  int32_t maxPingCount = 3;
  bool verbose = false;
  /// The requester's result: (address, ms).
  Delegate<void(const std::string&, int32_t)> callback;
  /// The scheduler's completion hook; told once, on the main thread.
  Delegate<void(const Ref<SinglePing>&)> completeCallback;

  std::atomic<int32_t> successCount{0};
  std::atomic<int32_t> totalPingTime{0};

 protected:
  /// Runs `attempts` on a pool thread; when they end (an escaped exception is logged as a warning), runs
  /// `finish` there, logs the finish line of `kind` when verbose, and posts the completion.
  void RunAttempts(std::function<void()> attempts, std::string_view kind, std::function<void()> finish = {});
  /// Counts one successful attempt.
  void CountSuccess(int32_t milliseconds);
  /// Posts the completion to the main thread.
  void PostComplete();
  /// Tells the completion hook now; main thread.
  void Complete();
  static int64_t NowMs();
};

}  // namespace quillon
