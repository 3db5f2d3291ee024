/*
 * Remembers one thread's id as the main thread and keeps a locked queue of work for it. Post
 * appends under the lock, and Drain takes the whole queue in one go and runs it unlocked, so work
 * may itself call Post.
 */
#include "platform/engine/threading/MainThread.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "base/Error.h"
#include "platform/engine/log/Debug.h"

namespace quillon::engine::MainThread {

namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> pending;
  std::vector<std::function<void()>> running;  // kept between drains so that its capacity is reused
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

std::atomic<std::thread::id> mainId{std::thread::id()};

}  // namespace

void SetCurrent() { mainId.store(std::this_thread::get_id(), std::memory_order_release); }

// A default id belongs to no thread, so it marks that SetCurrent has not been called yet.
bool IsCurrent() {
  std::thread::id id = mainId.load(std::memory_order_acquire);
  return id == std::thread::id() || id == std::this_thread::get_id();
}

void Check(const char* what) {
  if (!IsCurrent()) throw InvalidOperationError(std::string(what) + " may only be called on the main thread");
}

void Post(std::function<void()> work) {
  Queue& queue = TheQueue();
  std::lock_guard lock(queue.mutex);
  queue.pending.push_back(std::move(work));
}

size_t Drain() {
  Queue& queue = TheQueue();
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(queue.mutex);
    if (queue.pending.empty()) return 0;
    // The first swap fetches the empty spare buffer, the second trades it for the queued work, so
    // pending keeps allocated room.
    batch.swap(queue.running);
    batch.swap(queue.pending);
  }
  for (auto& work : batch) {
    try {
      work();
    } catch (const std::exception& error) {
      Debug::LogException(error);
    }
  }
  size_t ran = batch.size();
  // Destroys the work before the lock is taken, as a captured object's destructor might call Post.
  batch.clear();
  std::lock_guard lock(queue.mutex);
  if (queue.running.capacity() < batch.capacity()) queue.running.swap(batch);
  return ran;
}

}  // namespace quillon::engine::MainThread
