/*
 * Carries work from any thread to the main thread through one mutex-guarded queue. A pool job runs
 * its first part, then queues its second; UpdateInMainThread moves what waits into TaskManager,
 * whose own passes run it.
 */
#include "core/tasks/AsyncTaskManager.h"

#include <deque>
#include <mutex>

#include "core/tasks/TaskManager.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/threading/ThreadPool.h"

namespace quillon::AsyncTaskManager {

namespace {
struct OnceQueue {
  std::mutex mutex;
  std::deque<std::function<void()>> actions;
};

OnceQueue& ThreadSafeOnceQueue() {
  static OnceQueue queue;
  return queue;
}
}  // namespace

void RunInMainThread(std::function<void()> callback) {
  OnceQueue& queue = ThreadSafeOnceQueue();
  std::lock_guard lock(queue.mutex);
  queue.actions.push_back(std::move(callback));
}

void UpdateInMainThread() {
  OnceQueue& queue = ThreadSafeOnceQueue();
  std::lock_guard lock(queue.mutex);
  // Returning here also avoids creating the TaskManager when there is nothing to hand over.
  if (queue.actions.empty()) return;
  Ref<TaskManager> tasks = TaskManager::Instance();
  // The lock can stay held because Add only queues: no action runs here, so none can call
  // RunInMainThread and block on this mutex.
  while (!queue.actions.empty()) {
    tasks->Add(std::move(queue.actions.front()));
    queue.actions.pop_front();
  }
}

void Clear() {
  std::deque<std::function<void()>> dropped;
  {
    OnceQueue& queue = ThreadSafeOnceQueue();
    std::lock_guard lock(queue.mutex);
    dropped.swap(queue.actions);
  }
  // Destroyed outside the lock: an action's captures may hand work back themselves when they die.
}

void Add(std::function<void()> runInThread, std::function<void()> runInMain) {
  engine::ThreadPool::Shared().RunBlocking(
      [runInThread = std::move(runInThread), runInMain = std::move(runInMain)]() mutable {
        try {
          if (runInThread) runInThread();
        } catch (const std::exception& error) {
          engine::Debug::LogException(error);
        }
        if (runInMain) RunInMainThread(std::move(runInMain));
      });
}

void Add(Ref<IAsyncTask> task) {
  if (!task) throw NullReferenceError("no task to run");
  // Each lambda holds a reference, so the task lives until its main part has run or been dropped.
  Add([task] { task->RunInBackground(); }, [task] { task->RunInMainThread(); });
}

}  // namespace quillon::AsyncTaskManager
