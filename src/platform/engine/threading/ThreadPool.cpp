/*
 * Runs jobs on two independent lanes, each with its own lock, queue and threads. Submit queues a
 * job and may start a thread, Work is the loop of each thread, and Stop lets the queue run dry
 * before joining. Threads start on demand, not in the constructor.
 */
#include "platform/engine/threading/ThreadPool.h"

#include "platform/engine/log/Debug.h"

namespace quillon::engine {

ThreadPool::ThreadPool(size_t workers, size_t maxBlocking)
    : workers_(workers == 0 ? 1 : workers), maxBlocking_(maxBlocking == 0 ? 1 : maxBlocking) {}

ThreadPool::~ThreadPool() { Shutdown(); }

ThreadPool& ThreadPool::Shared() {
  static ThreadPool pool([] {
    // The core count may be reported as 0 when unknown; 0 and 1 give 2 workers, 4 gives 4, and 16
    // gives 8.
    unsigned cores = std::thread::hardware_concurrency();
    return cores < 2 ? size_t{2} : (cores > 8 ? size_t{8} : size_t{cores});
  }());
  return pool;
}

void ThreadPool::Run(std::function<void()> job) { Submit(compute_, std::move(job), workers_, false); }

void ThreadPool::RunBlocking(std::function<void()> job) {
  Submit(blocking_, std::move(job), maxBlocking_, true);
}

void ThreadPool::Submit(Lane& lane, std::function<void()> job, size_t wantedThreads, bool growWhenBusy) {
  std::lock_guard lock(lane.mutex);
  lane.jobs.push_back(std::move(job));
  // Jobs already waiting each claim an idle thread; grow when this one would have to wait behind them.
  const bool needThread = growWhenBusy ? lane.idle < lane.jobs.size() : lane.threads.size() < wantedThreads;
  if (needThread && !lane.stopping && lane.threads.size() < wantedThreads) {
    lane.threads.emplace_back([&lane] { Work(lane); });
  }
  lane.wake.notify_one();
}

void ThreadPool::Work(Lane& lane) {
  std::unique_lock lock(lane.mutex);
  for (;;) {
    ++lane.idle;
    lane.wake.wait(lock, [&] { return lane.stopping || !lane.jobs.empty(); });
    --lane.idle;
    // The queue is tested rather than the stopping flag, so jobs left at shutdown still run.
    if (lane.jobs.empty()) return;  // stopping, and nothing left to do
    std::function<void()> job = std::move(lane.jobs.front());
    lane.jobs.pop_front();
    lock.unlock();
    try {
      job();
    } catch (const std::exception& error) {
      Debug::ReportUnhandledException(error);
    }
    job = nullptr;  // whatever the job held is released outside the lock
    lock.lock();
  }
}

void ThreadPool::Stop(Lane& lane) {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(lane.mutex);
    lane.stopping = true;
    threads.swap(lane.threads);
  }
  lane.wake.notify_all();
  // Joined without the lock, which workers need in order to finish; a job must not get here, since
  // a thread cannot join itself.
  for (auto& thread : threads) thread.join();
  std::lock_guard lock(lane.mutex);
  // Lets the next Submit start threads again.
  lane.stopping = false;
  lane.idle = 0;
}

void ThreadPool::Shutdown() {
  Stop(compute_);
  Stop(blocking_);
}

size_t ThreadPool::BlockingThreadCount() const {
  std::lock_guard lock(blocking_.mutex);
  return blocking_.threads.size();
}

}  // namespace quillon::engine
