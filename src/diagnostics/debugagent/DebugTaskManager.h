#pragma once
/// The agent's queue of step routines: long work (file and directory sends) runs one step per call, so
/// that a transfer never holds up a frame. Main thread only.

#include <deque>
#include <functional>

#include "base/Ref.h"
#include "base/TypeInfo.h"

namespace quillon::NetworkDebug {

class DebugTaskManager final : public Extends<DebugTaskManager, Object> {
 public:
  static const TypeInfo& StaticType();

  /// One step per call; true while further steps remain.
  using Task = std::function<bool()>;

  void AddTask(Task task);
  /// Runs one step of the current routine, taking the oldest queued one when there is none. A routine
  /// that ends or fails is dropped; a failure is logged as an error.
  void Update();

  size_t pendingCount() const { return tasks_.size() + (currentTask_ ? 1 : 0); }

 private:
  std::deque<Task> tasks_;
  Task currentTask_;
};

}  // namespace quillon::NetworkDebug
