/*
 * Passes tasks from the main thread's pendingQueue_ through the locked threadQueue_ to the
 * channels, and finished ones back to the main thread. Update feeds the worker; Run repeats
 * RunPass, which first collects or retries on the channels and then fills free ones. Clear and
 * CancelAll leave the channels alone: they raise stamp_, and the worker cancels a running channel
 * whose stamp differs at its next visit. Once started, the worker alone uses the channel list
 * until StopWorker has joined it.
 */
#include "content/download/HttpDownloader.h"

#include <chrono>

#include "base/Text.h"
#include "content/ContentLog.h"
#include "core/report/BugReport.h"
#include "core/tasks/AsyncTaskManager.h"

namespace quillon {

namespace {

constexpr std::string_view kReportTag = "HttpDownloader";

// Keeps an exception from one task's callback from skipping that task's clean-up or the tasks
// after it.
template <class Call>
void Reported(Call&& call) {
  try {
    call();
  } catch (const std::exception& failure) {
    BugReport::ReportException(failure, kReportTag);
  }
}

}  // namespace

const TypeInfo& HttpDownloader::StaticType() {
  static const TypeInfo type =
      ClassBuilder<HttpDownloader, engine::Behaviour>("Quillon.HttpDownloader").Build();
  return type;
}

HttpDownloader::HttpDownloader() {
  for (int32_t i = 0; i < parallelCount; ++i) downloadChannels_.push_back(MakeRef<SingleTaskDownloader>());
}

HttpDownloader::~HttpDownloader() { StopWorker(); }

void HttpDownloader::Start() {
  // A repeated Start keeps the running worker; assigning over a joinable std::thread would
  // terminate the program.
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
}

void HttpDownloader::OnDestroy() { StopWorker(); }

void HttpDownloader::StopWorker() {
  {
    // The flag is set under the lock so that the wake-up cannot fall between the worker's test and
    // its sleep, which would delay the stop by up to 100 ms.
    std::lock_guard lock(threadLock_);
    isDestroyed_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
  // All channels are cancelled before the first join, so they wind down together. OnDestroy and
  // the destructor both come here; the second call finds no thread and no channels.
  for (const Ref<SingleTaskDownloader>& channel : downloadChannels_) channel->Cancel();
  for (const Ref<SingleTaskDownloader>& channel : downloadChannels_) channel->Join();
  downloadChannels_.clear();
}

Ref<DownloadTask> HttpDownloader::DownloadDirectly(Ref<DownloadTask> task) {
  // Refused here, where a script can be told: a null in the queue would only fail later, in the frame.
  if (!task) throw ArgumentError("DownloadDirectly: task is null");
  if (timeout > 0) task->timeout = timeout;
  pendingQueue_.push_back(task);
  if (verbose)
    ContentLog::Info(Format("Add download task: url '{0}', pending {1}, running {2}", task->url,
                            queuedTaskCount(), runningTaskCount()));
  return task;
}

Ref<DownloadTask> HttpDownloader::DownloadFile(const std::string& url, Ref<lua::LuaFunction> callback,
                                               Variant userData) {
  return DownloadFileToPath(url, "", std::move(callback), std::move(userData));
}

Ref<DownloadTask> HttpDownloader::DownloadFileToPath(const std::string& url, const std::string& outputPath,
                                                     Ref<lua::LuaFunction> callback, Variant userData) {
  Ref<DownloadTask> task = MakeRef<DownloadTask>();
  task->url = url;
  task->outputPath = outputPath;
  task->callback = std::move(callback);
  task->userData = std::move(userData);
  return DownloadDirectly(task);
}

void HttpDownloader::Clear() {
  downloadedBytes = 0;
  downloadingBytes = 0;
  isError = false;
  ++stamp_;
  pendingQueue_.clear();
  std::lock_guard lock(threadLock_);
  threadQueue_.clear();
}

void HttpDownloader::CancelAll() {
  downloadedBytes = 0;
  downloadingBytes = 0;
  isError = false;
  ++stamp_;
  // The tasks are collected first and reported after the lock is released, because a callback may
  // call back into this object and threadLock_ is not recursive.
  std::vector<Ref<DownloadTask>> canceled(pendingQueue_.begin(), pendingQueue_.end());
  pendingQueue_.clear();
  {
    std::lock_guard lock(threadLock_);
    canceled.insert(canceled.end(), threadQueue_.begin(), threadQueue_.end());
    threadQueue_.clear();
  }
  // Every task has its Cancel status before the first callback runs, so a callback that looks at
  // another cancelled task sees its final state.
  for (const Ref<DownloadTask>& task : canceled) task->SetResult(DownloaderStatus::Cancel, 0, std::nullopt);
  for (const Ref<DownloadTask>& task : canceled) {
    Reported([&] { task->OnFinished(nullptr); });
    task->Clear();
  }
}

// Counts threadQueue_ alone because the worker calls it, and pendingQueue_ is changed by the main
// thread without a lock.
size_t HttpDownloader::QueuedOnWorker() const {
  std::lock_guard lock(threadLock_);
  return threadQueue_.size();
}

int32_t HttpDownloader::queuedTaskCount() const {
  std::lock_guard lock(threadLock_);
  return static_cast<int32_t>(pendingQueue_.size() + threadQueue_.size());
}

void HttpDownloader::PauseDownload(bool pause) {
  paused = pause;
  if (!pause) wake_.notify_one();
}

void HttpDownloader::Update() {
  // While paused, new tasks stay in pendingQueue_ and move over on the first Update after the
  // pause ends.
  if (paused || pendingQueue_.empty()) return;
  {
    std::lock_guard lock(threadLock_);
    while (!pendingQueue_.empty()) {
      threadQueue_.push_back(std::move(pendingQueue_.front()));
      pendingQueue_.pop_front();
    }
  }
  wake_.notify_one();
}

void HttpDownloader::Run() {
  while (!isDestroyed_) {
    RunPass();
    // Idle, the worker waits for the next queued task rather than a fixed 100 ms. Paused, queued work is
    // no reason to wake: a failed task requeued by pauseOnError would otherwise keep the worker spinning.
    std::unique_lock lock(threadLock_);
    // With transfers running, the 1 ms limit lets finished channels be collected soon. With 4 of 4
    // channels busy, queued tasks do not end the wait, as none could start.
    wake_.wait_for(lock, std::chrono::milliseconds(runningTaskCount_ > 0 ? 1 : 100), [this] {
      return isDestroyed_ || (!paused && !threadQueue_.empty() && runningTaskCount_ < parallelCount);
    });
  }
  for (const Ref<SingleTaskDownloader>& channel : downloadChannels_) channel->Cancel();
}

void HttpDownloader::RunPass() {
  Tally tally;
  for (const Ref<SingleTaskDownloader>& channel : downloadChannels_) Visit(channel, tally);
  // Finished bytes add up across passes, while the bytes in progress are a fresh sum each pass, so
  // a completed download moves from one counter to the other.
  downloadedBytes += tally.downloadedBytes;
  runningTaskCount_ = tally.runningCount;
  downloadingBytes = tally.downloadingBytes;

  // A negative parallelCount counts as 0; cast directly, -1 would become an enormous size.
  const size_t wanted = static_cast<size_t>(std::max(0, parallelCount.load()));
  while (downloadChannels_.size() < wanted) downloadChannels_.push_back(MakeRef<SingleTaskDownloader>());
  // Shrinks from the back only: going from 4 to 2, a busy fourth channel also keeps the third in
  // the list. Surplus channels get no new work, since the loop below stops at the wanted number.
  while (downloadChannels_.size() > wanted && !downloadChannels_.back()->isRunning()) {
    if (downloadChannels_.back()->task()) break;  // its result is collected first
    downloadChannels_.pop_back();
  }
  if (paused) return;
  const size_t usable = std::min(downloadChannels_.size(), wanted);
  for (size_t i = 0; i < usable; ++i) {
    const Ref<SingleTaskDownloader>& channel = downloadChannels_[i];
    // Only a channel whose last result was collected takes new work; it takes the stamp of now, so a
    // Clear made before the start cannot cancel it.
    if (channel->isRunning() || channel->task()) continue;
    Ref<DownloadTask> task;
    {
      std::lock_guard lock(threadLock_);
      if (threadQueue_.empty()) break;
      task = std::move(threadQueue_.front());
      threadQueue_.pop_front();
    }
    // Counted at once, since the wait in Run reads this number before the next pass recomputes it.
    ++runningTaskCount_;
    // A task that went back into the queue starts again with its full number of retries.
    task->retryCount = 0;
    channel->stamp = stamp_;
    channel->safeMode = safeMode.load();
    channel->verbose = verbose.load();
    channel->Start(task);
    if (verbose)
      ContentLog::Info(Format("Run download task: url '{0}', pending {1}, running {2}", task->url,
                              QueuedOnWorker(), runningTaskCount()));
  }
}

void HttpDownloader::Visit(const Ref<SingleTaskDownloader>& channel, Tally& tally) {
  channel->Pause(paused);
  channel->verbose = verbose.load();
  if (channel->stamp != stamp_) {
    // Taking over the new stamp makes each raise cancel a channel at most once. A channel that has
    // already finished keeps its result, which is reported below as it stands.
    channel->stamp = stamp_;
    if (channel->isRunning()) channel->Cancel();
  }
  if (channel->isRunning()) {
    ++tally.runningCount;
    tally.downloadingBytes += channel->downloadedBytes();
    return;
  }
  Ref<DownloadTask> task = channel->task();
  if (!task) return;
  channel->Join();
  const DownloaderStatus status = channel->status();
  // With maxRetryCount 2, a failing task runs three times: once at first, then with retryCount 1
  // and 2. Cancelled tasks are not retried. The restarted channel counts as running, so the pass
  // does not look idle.
  if (status == DownloaderStatus::Error && task->retryCount < maxRetryCount) {
    ++task->retryCount;
    ++tally.runningCount;
    channel->Start(task);
    return;
  }
  if (status == DownloaderStatus::Error) isError = true;
  if (status == DownloaderStatus::Success) tally.downloadedBytes += channel->downloadedBytes();
  // The outcome is copied into the task before the channel is cleaned for its next one.
  task->SetResult(status, channel->responseCode(), channel->GetData());
  task->resultMd5 = channel->resultMd5();
  channel->Clean();
  if (isError && pauseOnError) {
    paused = true;
    ContentLog::Warning("[http] download error, the downloader will be paused.");
    std::lock_guard lock(threadLock_);
    threadQueue_.push_back(task);
    return;
  }
  // The closure holds its own reference to the task and a copy of the flag, and Report is static,
  // so it needs nothing from the downloader when it runs later.
  AsyncTaskManager::RunInMainThread([task, verbose = verbose.load()] { Report(task, verbose); });
}

void HttpDownloader::Report(const Ref<DownloadTask>& task, bool verbose) {
  Ref<Object> result;
  // GetResult may do main-thread work in subclasses, so it waits until here. If it throws, the
  // result stays null and OnFinished is still called.
  if (task->isOK()) Reported([&] { result = task->GetResult(); });
  if (verbose)
    ContentLog::Info(Format("Task download finished: '{2}', url '{0}', response: {1}", task->url,
                            task->responseCode, ToText(task->isOK())));
  Reported([&] { task->OnFinished(result); });
  // This drops the body as well, so whoever keeps the task must take its data during the callback;
  // status and responseCode remain.
  task->Clear();
}

}  // namespace quillon
