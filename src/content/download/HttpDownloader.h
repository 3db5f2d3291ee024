#pragma once
/// The queue of HTTP downloads: callers queue tasks on the main thread, a worker thread hands them to a
/// fixed number of channels, collects their results, retries failures and hands every finished task
/// back to the main thread, where its callbacks run.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "content/download/DownloadTask.h"
#include "content/download/SingleTaskDownloader.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

/// An engine component. Queueing, Clear, CancelAll, PauseDownload and the reports belong to the main
/// thread; the counters and flags are atomics that the worker updates once a pass.
class HttpDownloader final : public Extends<HttpDownloader, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The main downloader on the root object; the start-up road sets it.
  static inline Ref<HttpDownloader> Instance;

  HttpDownloader();
  ~HttpDownloader() override;

  /// Queues the task (the downloader's timeout, when above 0, replaces the task's) and returns it. A null
  /// task throws and queues nothing.
  Ref<DownloadTask> DownloadDirectly(Ref<DownloadTask> task);
  /// A memory download with a script callback.
  Ref<DownloadTask> DownloadFile(const std::string& url, Ref<lua::LuaFunction> callback, Variant userData);
  Ref<DownloadTask> DownloadFileToPath(const std::string& url, const std::string& outputPath,
                                       Ref<lua::LuaFunction> callback, Variant userData);
  Ref<DownloadTask> DownLoadFromLuaTask(Ref<DownloadTask> task) { return DownloadDirectly(std::move(task)); }
  /// Drops every queued task without a callback and cancels the running ones, which are still
  /// reported, as failures; the byte counts and the error flag restart.
  void Clear();
  /// As Clear, but the queued tasks are reported as cancelled, in queue order.
  void CancelAll();
  void PauseDownload(bool pause);

  int32_t queuedTaskCount() const;
  int32_t runningTaskCount() const { return runningTaskCount_; }
  bool isEmpty() const { return runningTaskCount_ == 0 && queuedTaskCount() == 0; }
  int64_t GetDownloadBytes() const { return downloadedBytes + downloadingBytes; }

  std::atomic<int32_t> flushCountPerFrame{10};
  std::atomic<int32_t> parallelCount{4};
  std::atomic<int32_t> maxRetryCount{0};
  /// A task failed for good since the last reset.
  std::atomic<bool> isError{false};
  std::atomic<bool> pauseOnError{false};
  std::atomic<int64_t> downloadingBytes{0};
  std::atomic<int64_t> downloadedBytes{0};
  /// Seconds; above 0 it replaces the timeout of every task queued.
  int32_t timeout = 0;
  std::atomic<bool> verbose{false};
  std::atomic<bool> safeMode{false};
  std::atomic<bool> paused{false};

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Tally {
    int32_t runningCount = 0;
    int64_t downloadingBytes = 0;
    int64_t downloadedBytes = 0;
  };

  void Run();
  void RunPass();
  void Visit(const Ref<SingleTaskDownloader>& channel, Tally& tally);
  static void Report(const Ref<DownloadTask>& task, bool verbose);
  size_t QueuedOnWorker() const;
  void StopWorker();

  std::deque<Ref<DownloadTask>> pendingQueue_;
  mutable std::mutex threadLock_;
  std::condition_variable wake_;
  std::deque<Ref<DownloadTask>> threadQueue_;
  std::vector<Ref<SingleTaskDownloader>> downloadChannels_;
  std::thread thread_;
  std::atomic<bool> isDestroyed_{false};
  std::atomic<int32_t> stamp_{1};
  std::atomic<int32_t> runningTaskCount_{0};
};

}  // namespace quillon
