#pragma once
/// Downloads a list of files for the update: asks before a large download off Wi-Fi, checks the free
/// disk space, reports progress ten times a second, checks each file's MD5 and offers to retry the
/// failures.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/download/HttpDownloader.h"
#include "content/package/CachedFileInfo.h"

namespace quillon {

/// Belongs to the updater and lives as long as it. Main thread.
class PatchFileDownloader : public std::enable_shared_from_this<PatchFileDownloader> {
 public:
  static constexpr double MB = 1048576.0;

  explicit PatchFileDownloader(Ref<HttpDownloader> downloader) : fileDownloader(std::move(downloader)) {}

  /// Ignored while running. `finishCallback` runs once, when every file has arrived intact.
  void Download(const std::vector<CachedFileInfo>& patches, std::function<void()> finishCallback, bool quiet);
  /// Drops the queued files, the progress timer and the callback; reports of files already on their way
  /// are ignored.
  void Stop();
  static int64_t CountTotalSize(const std::vector<CachedFileInfo>& files);

  std::vector<CachedFileInfo> downloading;
  std::vector<CachedFileInfo> failedFiles;
  std::function<void()> finishCallback;
  bool isRunning = false;
  bool quiet = false;
  int64_t totalBytes = 0;
  Ref<HttpDownloader> fileDownloader;
  std::string description;
  bool isUpdateEnabled = false;
  int64_t timerHandle = 0;

 private:
  void StartDownload(std::vector<CachedFileInfo> files);
  void DownloadStep();
  void OnFileDownloaded(const Ref<DownloadTask>& task, const CachedFileInfo& file, int32_t attempt);
  void OnProgress();
  void EndAttempt();
  void StopTimer();
  double SizeInMB() const;

  /// Counts attempts, so that reports of an earlier attempt or a stopped download are ignored.
  int32_t attempt_ = 0;
  size_t reported_ = 0;
};

}  // namespace quillon
