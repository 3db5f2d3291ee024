#pragma once
/// One download channel of the HTTP downloader: performs one task at a time on its own thread, into a
/// file or into memory, continues a partial file when the task allows it, honours pause and cancel
/// between pieces, and computes the MD5 of what it received.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "content/download/DownloadTask.h"
#include "content/download/HttpClient.h"

namespace quillon {

/// Driven by the downloader's worker thread; the flags are atomics shared with the transfer thread. The
/// channel never calls back: its owner polls it.
class SingleTaskDownloader final : public Extends<SingleTaskDownloader, Object> {
 public:
  static const TypeInfo& StaticType();

  ~SingleTaskDownloader() override;

  /// Starts the task's transfer; logs "Failed to start: download is running" while one runs.
  void Start(Ref<DownloadTask> task);
  /// Stops at the next piece; the task ends as Cancel (RealUrl when it had not begun).
  void Cancel() { canceled_ = true; }
  void Pause(bool pause) { paused_ = pause; }
  /// Forgets the finished task and its result; logs "Failed to clean: download task is running" while
  /// one runs.
  void Clean();
  /// The body of a memory download that succeeded; null otherwise.
  std::optional<std::string> GetData() const;
  /// Waits until the transfer thread has ended.
  void Join();

  bool isRunning() const { return running_; }
  DownloaderStatus status() const { return status_; }
  int32_t responseCode() const { return responseCode_; }
  const Ref<DownloadTask>& task() const { return task_; }
  std::string resultMd5() const;
  /// Bytes in the output so far, a resumed file's earlier bytes included.
  int64_t downloadedBytes() const { return downloadedBytes_; }

  /// The downloader's stamp this channel last saw.
  int32_t stamp = 1;
  std::atomic<bool> verbose{false};
  /// Ask the remote size before resuming; a 416 answer is then a failure.
  std::atomic<bool> safeMode{false};

 private:
  struct Output;
  void Transfer();
  /// The task's request, asking for the body from byte `offset` on.
  HttpClient::Request MakeRequest(int64_t offset) const;
  void RunTransfer(Output& output);
  bool ResumeCheck(Output& output);
  /// A failure of our own side (a file, a body that cannot be used); names the request when one was made.
  void Fail(const std::string& error, const std::string& requestHeaders);
  /// A failure the HTTP client reported: no answer, a cut transfer or an error status.
  void FailAnswer(const HttpClient::Response& answer, const std::string& error);

  Ref<DownloadTask> task_;
  std::thread thread_;
  std::atomic<bool> running_{false};
  std::atomic<bool> canceled_{false};
  std::atomic<bool> paused_{false};
  std::atomic<DownloaderStatus> status_{DownloaderStatus::None};
  std::atomic<int32_t> responseCode_{0};
  std::atomic<int64_t> downloadedBytes_{0};
  mutable std::mutex resultLock_;
  std::optional<std::string> resultData_;
  std::string resultMd5_;
};

}  // namespace quillon
