#pragma once
/// The probe scheduler: requests wait in arrival order and at most `maxPingOnce` probes run at a time;
/// each request ends with one callback (address, ms) on the main thread. Main thread only.

#include <cstdint>
#include <deque>
#include <string>

#include <vector>
#include "net/probe/SinglePing.h"

namespace quillon {

class IPPingTool : public Extends<IPPingTool, Object> {
 public:
  static const TypeInfo& StaticType();

  /// The single scheduler, made on first use.
  static const Ref<IPPingTool>& GetInstance();

  /// Queues a probe of `pingType` (1 echo, 2 HTTP, 3 socket) with a per-attempt `timeout` in seconds;
  /// false, with nothing queued, for another kind. A probe whose start throws is freed and the error
  /// reaches the caller.
  bool StartPing(const std::string& address, float timeout, int32_t count,
                 Delegate<void(const std::string&, int32_t)> callback, int32_t pingType);
  /// Forgets waiting and running probes; the running ones end silently.
  void Clear();
  /// The completion hook of every probe.
  void OnPingCompleted(const Ref<SinglePing>& probe);
  /// Starts waiting probes while fewer than maxPingOnce run.
  void FlushPendingQueue();

  int32_t maxPingOnce = 4;
  bool verbose = false;

  size_t runningCount() const { return runningPool_.size(); }
  size_t pendingCount() const { return pendingQueue_.size(); }

 private:
  std::deque<Ref<SinglePing>> pendingQueue_;
  std::vector<Ref<SinglePing>> runningPool_;  // at most maxPingOnce, found by identity
};

}  // namespace quillon
