#pragma once

#include <string>
#include <vector>

#include "base/Delegate.h"
#include "base/TypeInfo.h"

namespace quillon::services {

/// A request of the authentication service that ends later, on the main thread: completed, cancelled or
/// faulted with an error text. Continuations added before the end run when it ends; one added after
/// runs in a later frame, never inside the call that adds it. Main thread only.
class ServiceTask : public Extends<ServiceTask, Object> {
 public:
  static const TypeInfo& StaticType();

  enum class State : uint8_t { Running, Completed, Cancelled, Faulted };

  State GetState() const noexcept { return state_; }
  bool IsCompleted() const noexcept { return state_ != State::Running; }
  bool IsCanceled() const noexcept { return state_ == State::Cancelled; }
  bool IsFaulted() const noexcept { return state_ == State::Faulted; }
  /// The fault's text; "" unless faulted.
  const std::string& Error() const noexcept { return error_; }

  /// Calls `continuation` with this task once it has ended.
  void ContinueOnMainThread(Delegate<void(const Ref<ServiceTask>& task)> continuation);

 protected:
  /// Ends the task in a later frame with `state`; `settle` runs first, to set the result.
  void EndLater(State state, std::string error, std::function<void()> settle = nullptr);

 private:
  void End(State state, std::string error);

  State state_ = State::Running;
  std::string error_;
  std::vector<Delegate<void(const Ref<ServiceTask>&)>> continuations_;
};

}  // namespace quillon::services
