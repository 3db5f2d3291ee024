#pragma once
/// The main thread's side of the hand-back, for tests that run without an engine frame.

#include "core/tasks/AsyncTaskManager.h"
#include "core/tasks/TaskManager.h"
#include "platform/engine/threading/ThreadPool.h"

namespace quillon::testing {

/// Moves the work handed back so far into the task queue and runs one task pass; true when some ran.
inline bool DrainMainThread() {
  AsyncTaskManager::UpdateInMainThread();
  const Ref<TaskManager> tasks = TaskManager::Instance();
  const int32_t before = tasks->GetTotalTaskCount();
  tasks->Update(10.0f);
  return before > 0;
}

/// Waits until every job queued on the shared pool has ended.
inline void WaitForJobs() { engine::ThreadPool::Shared().Shutdown(); }

}  // namespace quillon::testing
