#pragma once
/// Worker threads shared by the whole process, with a separate lane for jobs that block.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quillon::engine {

/// Short jobs run on a fixed set of workers. Blocking jobs (name lookups, connects that wait 20 s) run
/// on a lane that grows a thread whenever none is idle, so they never hold up short jobs or each other.
/// An exception leaving a job is reported as unhandled and the worker goes on. Thread-safe.
class ThreadPool {
 public:
  /// `workers` threads for short jobs (at least one); blocking threads up to `maxBlocking`.
  explicit ThreadPool(size_t workers, size_t maxBlocking = 64);
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;
  ~ThreadPool();

  /// The process's pool; the engine joins it at quit.
  static ThreadPool& Shared();

  /// Queues a short job.
  void Run(std::function<void()> job);
  /// Queues a job that may block for long.
  void RunBlocking(std::function<void()> job);
  /// Finishes every queued job, then joins all threads. Jobs queued later start the threads again.
  void Shutdown();

  /// Threads of the blocking lane right now; for tests and diagnostics.
  size_t BlockingThreadCount() const;

 private:
  struct Lane {
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    std::vector<std::thread> threads;
    size_t idle = 0;
    bool stopping = false;
  };

  void Submit(Lane& lane, std::function<void()> job, size_t wantedThreads, bool growWhenBusy);
  static void Work(Lane& lane);
  static void Stop(Lane& lane);

  size_t workers_;
  size_t maxBlocking_;
  Lane compute_;
  Lane blocking_;
};

}  // namespace quillon::engine
