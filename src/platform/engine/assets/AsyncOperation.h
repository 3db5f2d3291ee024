#pragma once

#include <functional>

#include "base/Event.h"
#include "platform/engine/routine/AsyncRequest.h"

namespace quillon::engine {

/// An asynchronous load that finishes in a later frame: routines wait for it, callers may poll it or
/// listen for its end. The work runs on the main thread when the frame drains its hand-over queue, so a
/// headless run finishes it in the same frame every time. Main thread.
class AsyncOperation : public Extends<AsyncOperation, AsyncRequest> {
 public:
  static const TypeInfo& StaticType();

  bool IsDone() const override { return done_; }
  /// 0 until done, then 1.
  float progress() const { return done_ ? 1.0f : 0.0f; }

  /// Calls `listener` with this operation once it is done; at once when it already is.
  void OnCompleted(Delegate<void(Ref<AsyncOperation>)> listener);

  /// Runs `work` in a later frame, then marks the operation done; an exception from the work is logged
  /// and the operation still finishes, so nobody waits for ever.
  void Schedule(std::function<void()> work);

 private:
  void Finish();

  bool done_ = false;
  Event<Ref<AsyncOperation>> completed_;
};

}  // namespace quillon::engine
