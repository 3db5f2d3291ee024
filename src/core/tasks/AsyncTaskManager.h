#pragma once
/// Hand-back from worker threads: a locked queue that any thread appends to and the main thread drains
/// into the task queue once per frame, and pool jobs with a main-thread continuation.

#include <functional>

#include "core/tasks/IAsyncTask.h"

namespace quillon::AsyncTaskManager {

/// Queues an action for the main thread. Any thread. Actions keep their order until they enter the
/// Normal pool of the task queue.
void RunInMainThread(std::function<void()> callback);
/// Moves every waiting action into the task queue at Normal priority, oldest first. Main thread, once a
/// frame, from the update loop. Actions handed over meanwhile join this drain or the next.
void UpdateInMainThread();
/// Drops the waiting actions without running them. Any thread.
void Clear();

/// Runs `runInThread` on the shared pool (its exception is logged), then hands `runInMain` back, whether
/// or not the first part failed. Returns at once. The jobs go to the pool's lane for work that may block,
/// as file merges and extractions do, so they never hold up short jobs.
void Add(std::function<void()> runInThread, std::function<void()> runInMain);
/// The same with the task's two parts.
void Add(Ref<IAsyncTask> task);

}  // namespace quillon::AsyncTaskManager
