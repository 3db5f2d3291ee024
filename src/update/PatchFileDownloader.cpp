/*
 * Fetches a list of files in numbered attempts until each one has arrived intact. A start first
 * weighs the total size and the kind of network, then the free disk space, and may stop at a
 * message box before any task is queued. Each task reports back once it is done, and the last
 * report closes the attempt: either the stored callback runs, or a box offers another attempt with
 * just the failed files. Boxes and reports carry the attempt number they were made under, so an
 * outdated one does nothing. Progress goes to the updater through a timer that lives as long as
 * the attempt.
 */
#include "update/PatchFileDownloader.h"

#include "base/Text.h"
#include "core/timer/PriorityTimer.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/Application.h"
#include "platform/engine/log/Debug.h"
#include "runtime/config/GameConfigSetup.h"
#include "runtime/device/DeviceTool.h"
#include "runtime/root/GameStartMonitor.h"
#include "update/HotUpdater.h"
#include "update/UpdateEvents.h"
#include "update/UpdateTexts.h"

namespace quillon {

using engine::Debug::Log;
using engine::Debug::LogWarning;

int64_t PatchFileDownloader::CountTotalSize(const std::vector<CachedFileInfo>& files) {
  int64_t total = 0;
  for (const CachedFileInfo& file : files) total += file.fileSize;
  return total;
}

// With an empty list, `finishCallback` can run before this returns, as there is nothing to wait
// for. `askNothing` skips the question about a large download but not the box about a full disk.
void PatchFileDownloader::Download(const std::vector<CachedFileInfo>& patches, std::function<void()> callback,
                                   bool askNothing) {
  if (isRunning) return;
  quiet = askNothing;
  finishCallback = std::move(callback);
  description = UpdateTexts::Get("ui.download_patch");
  isRunning = true;
  StartDownload(patches);
}

void PatchFileDownloader::Stop() {
  if (!isRunning) return;
  isRunning = false;
  // A later Download sets `isRunning` again, so that flag alone can't tell old reports from new
  // ones. If attempt 3 is stopped the number becomes 4, and a late report carrying 3 is still
  // dropped.
  ++attempt_;
  StopTimer();
  fileDownloader->Clear();
  finishCallback = nullptr;
}

double PatchFileDownloader::SizeInMB() const { return static_cast<double>(totalBytes) / MB; }

// Takes the list by value because a retry passes `failedFiles`, which DownloadStep clears.
// `totalBytes` then covers just this list, so after a retry the progress starts from the smaller
// total.
void PatchFileDownloader::StartDownload(std::vector<CachedFileInfo> files) {
  if (!isRunning) return;
  downloading = std::move(files);
  totalBytes = CountTotalSize(downloading);
  Log("[updater]Total size: " + ToText(totalBytes));
  // The threshold is in megabytes of 1048576 bytes, 10 without a config loader. At 10, a list of
  // 10485760 bytes starts at once and one of 12582912 bytes (12 MB) asks first, unless on a LAN or
  // quiet.
  const float threshold =
      GameConfigSetup::configLoader ? GameConfigSetup::configLoader->promotPatchSizeThreshold4G : 10.0f;
  const bool onLan = engine::Device::Facts().internetReachability ==
                     engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  if (onLan || quiet || SizeInMB() <= threshold) return DownloadStep();
  DotDataManager::GuideFlow(GuideFlow::hotfix_tips_5g);
  std::weak_ptr<PatchFileDownloader> weak = weak_from_this();
  const int32_t attempt = attempt_;
  UpdateTexts::ShowBox(
      MessageBoxType::OK, UpdateTexts::Get("ui.info"),
      UpdateTexts::Format("ui.query_download_resource",
                          {UpdateTexts::Megabytes(static_cast<double>(totalBytes))}),
      "",
      [weak, attempt] {
        DotDataManager::GuideFlow(GuideFlow::hotfix_tips_5g_ok);
        if (auto self = weak.lock(); self && self->isRunning && self->attempt_ == attempt)
          self->DownloadStep();
      },
      [] {
        DotDataManager::GuideFlow(GuideFlow::hotfix_tips_5g_cannel);
        engine::Application::Quit();
      });
}

void PatchFileDownloader::DownloadStep() {
  // A free size of -1 (no DeviceTool) or 0 skips the check rather than blocking the download.
  // Otherwise 10 MB must remain beyond the files: 50 MB of files needs 60 MB free. Retry comes
  // back here and measures again.
  const float free = DeviceTool::GetInstance() ? DeviceTool::GetInstance()->GetFreeDiskSize() : -1;
  Log("[updater]Disk free size: " + ToText(free));
  if (free > 0 && free < SizeInMB() + 10) {
    DotDataManager::GuideFlow(GuideFlow::hotfix_error_storage);
    std::weak_ptr<PatchFileDownloader> weak = weak_from_this();
    const int32_t attempt = attempt_;
    UpdateTexts::ShowBox(
        MessageBoxType::OK, UpdateTexts::Get("ui.error"),
        UpdateTexts::Format("ui.query_download_resource_not_enough_disk",
                            {UpdateTexts::Megabytes(static_cast<double>(totalBytes))}),
        UpdateTexts::Get("ui.retry"),
        [weak, attempt] {
          if (auto self = weak.lock(); self && self->isRunning && self->attempt_ == attempt)
            self->DownloadStep();
        },
        [] { engine::Application::Quit(); });
    return;
  }
  DotDataManager::GuideFlow(GuideFlow::hotfix_asset_start);
  fileDownloader->Clear();
  failedFiles.clear();
  // The number must change before the tasks are made, since each one captures it. `reported_`
  // restarts with it because the end of the attempt is found by comparing that count with the size
  // of `downloading`.
  const int32_t attempt = ++attempt_;
  reported_ = 0;
  std::weak_ptr<PatchFileDownloader> weak = weak_from_this();
  for (const CachedFileInfo& file : downloading) {
    Ref<DownloadTask> task = MakeRef<DownloadTask>();
    task->url = file.url;
    task->outputPath = file.localPath;
    task->needRequestAllData = true;
    // The file is captured as a copy, as `downloading` may hold another list by the time the
    // report comes. The weak pointer keeps a pending task from prolonging the downloader's life.
    task->callBackSystem = [weak, file, attempt](const Ref<DownloadTask>& done) {
      if (auto self = weak.lock()) self->OnFileDownloaded(done, file, attempt);
    };
    fileDownloader->DownloadDirectly(task);
  }
  StopTimer();
  if (Ref<PriorityTimer> timer = PriorityTimer::Instance())
    timerHandle = timer->addLoopTimer(0, 0.1, [weak] {
      if (auto self = weak.lock()) self->OnProgress();
    });
  // No report will ever come for an empty list, so the attempt is ended here, after the timer
  // exists and can be removed.
  if (downloading.empty()) EndAttempt();
}

void PatchFileDownloader::OnFileDownloaded(const Ref<DownloadTask>& task, const CachedFileInfo& file,
                                           int32_t attempt) {
  if (!isRunning || attempt != attempt_) return;
  ++reported_;
  if (!task->isOK()) {
    failedFiles.push_back(file);
    LogWarning("[updater]Failed to download file: " + file.url);
    DotDataManager::GuideFlow(GuideFlow::hotfix_error_timeout);
  } else if (!file.hash.empty() && file.hash != task->resultMd5) {
    failedFiles.push_back(file);
    LogWarning(Format("[updater]File md5 error: {0}, expected md5: {1}, md5: {2}", file.url, file.hash,
                      task->resultMd5));
    DotDataManager::GuideFlow(GuideFlow::hotfix_error_hash);
  }
  // The attempt ends when every file has reported, not when the downloader merely looks idle.
  if (reported_ == downloading.size()) EndAttempt();
}

void PatchFileDownloader::OnProgress() {
  if (!isRunning) return;
  const int64_t done = fileDownloader->GetDownloadBytes();
  const float progress =
      totalBytes > 0 ? static_cast<float>(static_cast<double>(done) / static_cast<double>(totalBytes)) : 0.0f;
  HotUpdater::instance()->SetProgress(
      progress, UpdateTexts::Format("ui.download_progress",
                                    {description, UpdateTexts::Megabytes(static_cast<double>(done)),
                                     UpdateTexts::Megabytes(static_cast<double>(totalBytes))}));
}

void PatchFileDownloader::StopTimer() {
  // Handle 0 means no timer, so repeated calls do nothing.
  if (timerHandle != 0)
    if (Ref<PriorityTimer> timer = PriorityTimer::Instance()) timer->delTimer(timerHandle);
  timerHandle = 0;
}

void PatchFileDownloader::EndAttempt() {
  StopTimer();
  Log(Format("[updater]Patch download finished. total: {0}, failed: {1}", downloading.size(),
             failedFiles.size()));
  if (failedFiles.empty()) {
    // The running flag and the stored callback are cleared before the call, so the callback may
    // itself start a new Download. Otherwise that call would be ignored, or its callback wiped
    // afterwards.
    isRunning = false;
    std::function<void()> callback = std::move(finishCallback);
    finishCallback = nullptr;
    if (callback) callback();
    return;
  }
  // `isRunning` stays true while the box is open, so another Download is ignored until the retry
  // succeeds or Stop is called.
  std::weak_ptr<PatchFileDownloader> weak = weak_from_this();
  const int32_t attempt = attempt_;
  UpdateTexts::ShowBox(MessageBoxType::AUTO, "",
                       UpdateTexts::Format("ui.query_download_again", {description}), "", [weak, attempt] {
                         auto self = weak.lock();
                         if (self && self->isRunning && self->attempt_ == attempt)
                           self->StartDownload(self->failedFiles);
                       });
}

}  // namespace quillon
