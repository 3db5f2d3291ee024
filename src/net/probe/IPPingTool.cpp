/*
 * Creates network probes of three kinds and runs a limited number of them at once. StartPing fills
 * in a probe and queues it, FlushPendingQueue moves probes from the queue to the running pool and
 * starts them, and OnPingCompleted frees a place, reports the result and flushes again.
 */
#include "net/probe/IPPingTool.h"

#include <algorithm>

#include "base/Error.h"
#include "net/probe/HttpPing.h"
#include "net/probe/NormalPing.h"
#include "net/probe/SocketPing.h"
#include "net/transport/NetServices.h"

namespace quillon {
namespace {

Ref<SinglePing> MakeProbe(int32_t pingType) {
  switch (static_cast<PingType>(pingType)) {
    case PingType::Normal:
      return MakeRef<NormalPing>();
    case PingType::Http:
      return MakeRef<HttpPing>();
    case PingType::Socket:
      return MakeRef<SocketPing>();
  }
  return nullptr;
}

}  // namespace

const TypeInfo& IPPingTool::StaticType() {
  static const TypeInfo type = ClassBuilder<IPPingTool, Object>("IPPingTool").Build();
  return type;
}

const Ref<IPPingTool>& IPPingTool::GetInstance() {
  static const Ref<IPPingTool> instance = MakeRef<IPPingTool>();
  return instance;
}

bool IPPingTool::StartPing(const std::string& address, float timeout, int32_t count,
                           Delegate<void(const std::string&, int32_t)> callback, int32_t pingType) {
  Ref<SinglePing> probe = MakeProbe(pingType);
  if (!probe) return false;
  probe->address = address;
  probe->maxPingCount = count;
  // Seconds become whole milliseconds with the fraction cut off: 1.5 gives 1500, while 0.7,
  // slightly less as a float, gives 699.
  probe->timeout = static_cast<int32_t>(static_cast<double>(timeout) * 1000.0);
  probe->verbose = verbose;
  probe->callback = std::move(callback);
  probe->completeCallback =
      Delegate<void(const Ref<SinglePing>&)>::Bind(Ref<IPPingTool>(this), &IPPingTool::OnPingCompleted);
  pendingQueue_.push_back(std::move(probe));
  FlushPendingQueue();
  return true;
}

void IPPingTool::Clear() {
  pendingQueue_.clear();
  runningPool_.clear();
}

void IPPingTool::OnPingCompleted(const Ref<SinglePing>& probe) {
  const auto found = std::find(runningPool_.begin(), runningPool_.end(), probe);
  // A probe that Clear dropped is no longer in the pool, so its late completion ends here without
  // a callback.
  if (found == runningPool_.end()) return;
  // The place is freed before the callback runs, so a StartPing made from the callback can use it.
  runningPool_.erase(found);
  try {
    if (!probe->callback) throw NullReferenceError("The probe has no callback");
    probe->callback(probe->address, probe->GetPingTime());
  } catch (const std::exception& error) {
    NetServices::Log(LogSeverity::Exception, DescribeException(error));
  }
  FlushPendingQueue();
}

void IPPingTool::FlushPendingQueue() {
  // A negative maxPingOnce would become a huge size_t and lift the limit, so it counts as 0 and
  // nothing starts.
  while (!pendingQueue_.empty() && runningPool_.size() < static_cast<size_t>(std::max(maxPingOnce, 0))) {
    Ref<SinglePing> probe = pendingQueue_.front();
    pendingQueue_.pop_front();
    runningPool_.push_back(probe);
    try {
      probe->Start();
    } catch (...) {
      // A probe that cannot start gives its place back; the caller still learns why.
      if (const auto found = std::find(runningPool_.begin(), runningPool_.end(), probe);
          found != runningPool_.end())
        runningPool_.erase(found);
      // Rethrowing ends the loop, so probes still waiting stay queued until the next flush.
      throw;
    }
  }
}

}  // namespace quillon
