#pragma once
/// Runs a sequence of steps one after another, each deciding when the sequence moves on: at once, when a
/// signal fires, when a count-down ends, or when nested sequences complete.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "base/Error.h"
#include "core/arttool/ArtTimer.h"
#include "core/arttool/Signal.h"

namespace quillon::ArtTool {

class Continuation;

/// A step: called with the continuation it belongs to; it arranges for Next to be called when the
/// sequence should move on.
using YieldCallback = std::function<void(const Ref<Continuation>& continuation)>;

/// A resumable producer of steps.
class StepSequence : public Object {
 public:
  /// Moves to the next step; false when there is none.
  virtual bool MoveNext() = 0;
  virtual const YieldCallback& Current() const = 0;
};

/// A sequence of the given steps.
Ref<StepSequence> Steps(std::vector<YieldCallback> steps);
/// A sequence whose steps `next` produces one by one until it yields none.
Ref<StepSequence> Generate(std::function<std::optional<YieldCallback>()> next);

/// Nothing polls a continuation: it advances only inside the callback that ends its current wait, or when
/// a step or its owner calls Next. A wait that ends at once runs the next step inside the same call.
/// Nothing is caught: an exception reaches whoever called Next, and the continuation stays at that step.
/// One thread.
class Continuation final : public Object {
 public:
  explicit Continuation(Ref<StepSequence> sequence);

  /// Creates a continuation and runs its first step before returning it.
  static Ref<Continuation> Start(Ref<StepSequence> sequence, std::function<void()> completeCallback = nullptr,
                                 std::function<void()> exitCallback = nullptr);
  /// Exits it unless it is null.
  static void ExitContinuation(const Ref<Continuation>& continuation);

  /// Moves on to the next step; completes when there is none. Nothing once complete or exited.
  void Next();
  /// Ends early: the current wait's clean-up runs, then the exit callback; nothing once complete.
  void Exit();
  /// Appends a clean-up of the current wait, run in order if the continuation is exited while waiting.
  void AddWaitExit(std::function<void()> cleanup) { onWaitExit_.push_back(std::move(cleanup)); }
  /// Drops the current wait's clean-up without running it.
  void ClearWaitExit() { onWaitExit_.clear(); }

  int32_t CondID() const noexcept { return condID_; }
  void SetCondID(int32_t id) noexcept { condID_ = id; }
  bool Complete() const noexcept { return isComplete_; }
  /// Rises at every step, so that a listener of an earlier wait can tell that its wait is over.
  uint64_t StepNumber() const noexcept { return step_; }

  /// A step that calls the callback with the continuation.
  static YieldCallback Yield(YieldCallback callback);
  /// A step that waits for one firing of the signal, calls `callback` with its arguments, then moves on.
  /// The listener leaves the signal when its wait ends, also on a signal that keeps its listeners.
  template <class... Args>
  static YieldCallback WaitForSignal(const Ref<Signal<Args...>>& signal,
                                     std::type_identity_t<std::function<void(Args...)>> callback = nullptr);
  template <class... Args>
  static Ref<StepSequence> SignalTask(const Ref<Signal<Args...>>& signal,
                                      std::type_identity_t<std::function<void(Args...)>> callback = nullptr) {
    return Steps({WaitForSignal(signal, std::move(callback))});
  }
  /// A step that waits until a count-down of t seconds on the timer ends.
  static YieldCallback WaitForSeconds(float t, const Ref<Timer>& timer,
                                      std::function<void()> callback = nullptr);
  static Ref<StepSequence> WaitForSecondsTask(float t, const Ref<Timer>& timer,
                                              std::function<void()> callback = nullptr) {
    return Steps({WaitForSeconds(t, timer, std::move(callback))});
  }
  /// A step that runs the sequence as a nested continuation and moves on when it completes; exiting the
  /// parent while it waits exits the child.
  static YieldCallback WaitForNextContinuation(Ref<StepSequence> next,
                                               std::function<void()> exitCallback = nullptr);
  /// A step that runs the sequences as nested continuations and moves on when the first completes,
  /// exiting the others. An empty list never moves on.
  static YieldCallback WaitForAnyContinuation(std::vector<Ref<StepSequence>> sequences);
  /// The same, moving on when every one has completed.
  static YieldCallback WaitForAllContinuation(std::vector<Ref<StepSequence>> sequences);

 private:
  int32_t condID_;
  Ref<StepSequence> enumerator_;
  bool isComplete_ = false;
  std::function<void()> onComplete_;
  std::function<void()> onExit_;
  std::vector<std::function<void()>> onWaitExit_;
  uint64_t step_ = 0;
};

template <class... Args>
YieldCallback Continuation::WaitForSignal(const Ref<Signal<Args...>>& signal,
                                          std::type_identity_t<std::function<void(Args...)>> callback) {
  WeakRef<Signal<Args...>> weakSignal = signal;
  return [weakSignal, callback](const Ref<Continuation>& con) {
    Ref<Signal<Args...>> target = weakSignal.Lock();
    if (!target) throw NullReferenceError("the signal to wait for is gone");
    // The listener finds itself through this slot, to leave the signal when its wait ends.
    auto self = std::make_shared<typename Signal<Args...>::Callback>();
    const uint64_t step = con->StepNumber();
    std::weak_ptr<typename Signal<Args...>::Callback> weakSelf = self;
    *self =
        Signal<Args...>::Callback::FromCallable([weakSignal, callback, con, weakSelf, step](Args... args) {
          if (auto listener = weakSelf.lock()) {
            if (Ref<Signal<Args...>> fired = weakSignal.Lock()) fired->Remove(*listener);
          }
          if (con->Complete() || con->StepNumber() != step) return;  // the wait ended some other way
          if (callback) callback(args...);
          con->Next();
        });
    target->Connect(*self);
    con->AddWaitExit([weakSignal, self] {
      if (Ref<Signal<Args...>> waited = weakSignal.Lock()) waited->Remove(*self);
      *self = nullptr;
    });
  };
}

}  // namespace quillon::ArtTool
