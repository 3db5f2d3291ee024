#pragma once
/// Calls of by-name methods after a delay, once or repeating.

#include <string>
#include <string_view>
#include <vector>

#include "base/TypeInfo.h"

namespace quillon::engine {

class Behaviour;

/// The timed calls of one world, run in the order they were made. Main thread only.
class TimedCalls {
 public:
  /// Schedules `method` on `target` at `dueTime` (scaled seconds), then every `rate` seconds when
  /// rate is not negative.
  void Add(Behaviour& target, const MethodInfo& method, float dueTime, float rate);
  void Cancel(const Behaviour& target);
  void Cancel(const Behaviour& target, std::string_view methodName);
  bool IsPending(const Behaviour& target) const;
  bool IsPending(const Behaviour& target, std::string_view methodName) const;
  /// Makes the calls that are due at `now`, each at most once; calls added meanwhile wait for the next run.
  void Run(float now);

 private:
  struct Entry {
    Ref<Object> target;  // kept alive while scheduled; cancelled when the behaviour is destroyed
    const MethodInfo* method;
    float due;
    float rate;  // negative: once
    bool cancelled;
  };
  void DropCancelled();

  std::vector<Entry> entries_;
  bool running_ = false;
};

}  // namespace quillon::engine
