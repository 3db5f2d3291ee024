/*
 * Keeps a list of delayed and repeating method calls and makes those that have come due.
 * Cancelling marks entries first and erases them afterwards; during Run the erasing waits until
 * the loop is over, so its indices stay valid. Due calls are made in the order they were added,
 * not by due time.
 */
#include "platform/engine/object/TimedCalls.h"

#include "platform/engine/log/Debug.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon::engine {

void TimedCalls::Add(Behaviour& target, const MethodInfo& method, float dueTime, float rate) {
  entries_.push_back(Entry{RefTo<Object>(&target), &method, dueTime, rate, false});
}

void TimedCalls::Cancel(const Behaviour& target) {
  for (auto& entry : entries_) {
    if (entry.target.Get() == &target) entry.cancelled = true;
  }
  DropCancelled();
}

void TimedCalls::Cancel(const Behaviour& target, std::string_view methodName) {
  for (auto& entry : entries_) {
    if (entry.target.Get() == &target && entry.method->name == methodName) entry.cancelled = true;
  }
  DropCancelled();
}

bool TimedCalls::IsPending(const Behaviour& target) const {
  for (const auto& entry : entries_) {
    if (!entry.cancelled && entry.target.Get() == &target) return true;
  }
  return false;
}

bool TimedCalls::IsPending(const Behaviour& target, std::string_view methodName) const {
  for (const auto& entry : entries_) {
    if (!entry.cancelled && entry.target.Get() == &target && entry.method->name == methodName) return true;
  }
  return false;
}

void TimedCalls::Run(float now) {
  running_ = true;
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].cancelled || entries_[i].due > now) continue;
    // Copied out: the call may add timed calls, which can move the entries.
    Ref<Object> target = entries_[i].target;
    const MethodInfo* method = entries_[i].method;
    // Marked before the call, so inside its own method a one-time call no longer counts as
    // pending.
    if (entries_[i].rate < 0.0f) {
      entries_[i].cancelled = true;
    } else {
      // Moves on by one period per run, so a late call catches up over later runs: due 1.0, rate
      // 0.5 and now 2.2 give one call and a new due time of 1.5.
      entries_[i].due += entries_[i].rate;
    }
    if (!target) continue;
    try {
      method->invoke(*target, {});
    } catch (const std::exception& error) {
      Debug::LogException(error, target);
    }
  }
  running_ = false;
  DropCancelled();
}

void TimedCalls::DropCancelled() {
  if (running_) return;
  std::erase_if(entries_, [](const Entry& entry) { return entry.cancelled; });
}

}  // namespace quillon::engine
