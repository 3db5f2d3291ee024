/*
 * Runs the downloader against real local servers and checks files, status codes, digests and the
 * servers' own request log. Tasks are queued on the test thread, transferred by the downloader's
 * worker and reported through callBackSystem during Update, so tests must keep running frames
 * until the report arrives. Run does this for one task; tests about pausing or cancelling drive
 * the frames themselves. The tests write to one output path inside a per-test scratch folder. The
 * last test uses the file sink directly, without a downloader or server.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "ContentTestSupport.h"
#include "content/download/DownloadHandlerFile.h"
#include "content/download/HttpDownloader.h"
#include "content/files/FileTool.h"
#include "platform/engine/CoreTypes.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/object/GameObject.h"
#include "support/NginxServer.h"
#include "support/PythonPeer.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;
using testing::DrainUntil;
using testing::ReadWhole;
using testing::ScratchFolder;

/// The downloader against an nginx on loopback serving a 100,000-byte file, an empty one and the same
/// files without byte ranges.
class Downloader : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 100000; ++i) blob_.push_back(static_cast<char>(random()));
    scratch_.Write("www/blob", blob_);
    scratch_.Write("www/empty", "");
    server_ = std::make_unique<testing::NginxServer>(scratch_.Path() + "/www", scratch_.Path() + "/nginx");
    // Makes the server's own certificate authority trusted for HTTPS; the HTTPS test removes the
    // variable to see the connection refused.
    setenv("SSL_CERT_FILE", server_->Authority().c_str(), 1);
    engine::RegisterCoreTypes();
    object_ = engine::GameObject::Create("downloads");
    downloader_ = object_->AddComponent<HttpDownloader>();
    downloader_->Start();
  }
  void TearDown() override {
    unsetenv("SSL_CERT_FILE");
    // The downloader shuts down before its object is destroyed, and the engine loop goes last. The
    // server is a fixture member and keeps running until after this, so no transfer loses its peer
    // during shutdown.
    downloader_->OnDestroy();
    engine::EngineObject::DestroyImmediate(object_);
    loop_.reset();
  }

  /// Queues the task and runs frames until it has been reported.
  Ref<DownloadTask> Run(Ref<DownloadTask> task) {
    bool reported = false;
    task->callBackSystem = [&reported](const Ref<DownloadTask>&) { reported = true; };
    downloader_->DownloadDirectly(task);
    // DrainUntil does not know the downloader, so its Update has to run inside the predicate, once
    // per pass.
    EXPECT_TRUE(DrainUntil([&] {
      downloader_->Update();
      return reported;
    }));
    return task;
  }
  Ref<DownloadTask> ToFile(const std::string& url, bool resume) {
    Ref<DownloadTask> task = MakeRef<DownloadTask>();
    task->url = url;
    // Without an output path the body is kept in memory instead, which the HTTPS test uses.
    task->outputPath = scratch_.Path() + "/out/blob";
    task->bCanBreakpointResume = resume;
    return task;
  }
  std::string Output() const { return ReadWhole(scratch_.Path() + "/out/blob"); }
  std::string BlobMd5() const { return FileTool::GetBytesMD5(blob_); }

  // Declared first, so the loop exists before the other members are built and before SetUp creates
  // objects.
  std::unique_ptr<engine::EngineLoop> loop_ = std::make_unique<engine::EngineLoop>();
  ScratchFolder scratch_;
  std::string blob_;
  std::unique_ptr<testing::NginxServer> server_;
  Ref<engine::GameObject> object_;
  Ref<HttpDownloader> downloader_;
};

TEST_F(Downloader, ResumeAppendsA206AtItsOffsetAndAWholeAnswerReplacesThePartialFile) {
  // The second character tells the cases apart: it is the terminating zero for "/" and 'w' for
  // "/whole/", the location that ignores ranges.
  for (const char* prefix : {"/", "/whole/"}) {
    SCOPED_TRACE(prefix);
    scratch_.Write("out/blob",
                   blob_.substr(0, 40000) + (prefix[1] ? "stale bytes that a whole answer replaces" : ""));
    const Ref<DownloadTask> task = Run(ToFile(server_->Http() + prefix + "blob", true));
    EXPECT_EQ(task->status, DownloaderStatus::Success);
    // With 40,000 of 100,000 bytes present, the ranged server sends the other 60,000 as a 206. The
    // other one sends everything as a 200, which must overwrite the stale bytes and not follow
    // them.
    EXPECT_EQ(task->responseCode, prefix[1] ? 200 : 206);
    EXPECT_EQ(Output(), blob_);
    EXPECT_EQ(task->resultMd5, BlobMd5());
  }
  // The log holds the size of the body sent, which proves that the first 40,000 bytes were not
  // fetched again.
  EXPECT_NE(server_->AccessLog().find("\"GET /blob HTTP/1.1\" 206 60000"), std::string::npos);
}

TEST_F(Downloader, ACompleteFileSucceedsOn416OrUnaskedWithTheSafeModeSizeCheck) {
  scratch_.Write("out/blob", blob_);
  const Ref<DownloadTask> resumed = Run(ToFile(server_->Http() + "/blob", true));
  EXPECT_EQ(resumed->status, DownloaderStatus::Success);
  // Resuming at byte 100,000 of a 100,000-byte file asks for an empty range. The server answers
  // 416, which here means the file is already complete, and the digest is taken from the file on
  // disk.
  EXPECT_EQ(resumed->responseCode, 416);
  EXPECT_EQ(resumed->resultMd5, BlobMd5());

  downloader_->safeMode = true;
  // The query makes these requests distinct in the log, so the search for a GET cannot find the
  // one made before.
  const Ref<DownloadTask> checked = Run(ToFile(server_->Http() + "/blob?safe", true));
  EXPECT_EQ(checked->status, DownloaderStatus::Success);
  EXPECT_EQ(checked->resultMd5, BlobMd5());
  EXPECT_NE(server_->AccessLog().find("\"HEAD /blob?safe"), std::string::npos);
  // In safe mode a HEAD request supplies the size, and as it equals the local size no GET follows.
  EXPECT_EQ(server_->AccessLog().find("\"GET /blob?safe"), std::string::npos);
  EXPECT_EQ(Output(), blob_);

  // A server without ranges answers the whole body; as long as the file, it leaves the file as it is.
  downloader_->safeMode = false;
  // The same length with different content shows that length alone decides whether a file is
  // complete; the digest reported is that of the kept file.
  const std::string kept(blob_.size(), 'k');
  scratch_.Write("out/blob", kept);
  const Ref<DownloadTask> whole = Run(ToFile(server_->Http() + "/whole/blob", true));
  EXPECT_EQ(whole->status, DownloaderStatus::Success);
  EXPECT_EQ(whole->responseCode, 200);
  EXPECT_EQ(Output(), kept);
  EXPECT_EQ(whole->resultMd5, FileTool::GetBytesMD5(kept));
}

TEST_F(Downloader, HttpsThroughARedirectNeedsTheAuthorityAndAnErrorKeepsItsCode) {
  Ref<DownloadTask> memory = MakeRef<DownloadTask>();
  memory->url = server_->Https() + "/moved/blob";
  EXPECT_EQ(Run(memory)->status, DownloaderStatus::Success);
  EXPECT_EQ(memory->resultMd5, BlobMd5());

  Ref<DownloadTask> empty = MakeRef<DownloadTask>();
  empty->url = server_->Https() + "/empty";
  EXPECT_EQ(Run(empty)->status, DownloaderStatus::Success);
  // An empty body counts as success but leaves no result data and no digest, so callers must not
  // take missing data for a failure.
  EXPECT_FALSE(empty->resultData);
  EXPECT_EQ(empty->resultMd5, "");

  Ref<DownloadTask> missing = MakeRef<DownloadTask>();
  missing->url = server_->Https() + "/none";
  EXPECT_EQ(Run(missing)->status, DownloaderStatus::Error);
  EXPECT_EQ(missing->responseCode, 404);

  unsetenv("SSL_CERT_FILE");
  Ref<DownloadTask> untrusted = MakeRef<DownloadTask>();
  untrusted->url = server_->Https() + "/blob";
  EXPECT_EQ(Run(untrusted)->status, DownloaderStatus::Error);
  // The connection fails during certificate checking, before any HTTP answer, so there is no code
  // to keep, unlike the 404 above.
  EXPECT_EQ(untrusted->responseCode, 0);

  Ref<DownloadTask> other = MakeRef<DownloadTask>();
  // The path exists on ordinary Unix systems, so the error comes from the scheme and not from a
  // missing file.
  other->url = "file:///etc/passwd";
  EXPECT_EQ(Run(other)->status, DownloaderStatus::Error);
}

TEST_F(Downloader, CancelAllReportsQueuedTasksInOrderAndClearDropsThemSilently) {
  // Pausing first keeps the worker from taking a task, so all three are still queued when
  // CancelAll runs.
  downloader_->PauseDownload(true);
  std::vector<std::string> order;
  for (int i = 0; i < 3; ++i) {
    Ref<DownloadTask> task = MakeRef<DownloadTask>();
    task->url = server_->Http() + "/blob?" + std::to_string(i);
    task->callBackSystem = [&order](const Ref<DownloadTask>& done) {
      // Each entry is the last character of the URL, the task's number, followed by c for
      // cancelled.
      order.push_back(done->url.substr(done->url.size() - 1) +
                      (done->status == DownloaderStatus::Cancel ? "c" : "?"));
    };
    downloader_->DownloadDirectly(task);
  }
  EXPECT_EQ(downloader_->queuedTaskCount(), 3);
  downloader_->CancelAll();
  // No frame runs in between, so CancelAll must have called back before returning.
  EXPECT_EQ(order, (std::vector<std::string>{"0c", "1c", "2c"}));

  bool called = false;
  Ref<DownloadTask> dropped = MakeRef<DownloadTask>();
  dropped->url = server_->Http() + "/blob";
  dropped->callBackSystem = [&called](const Ref<DownloadTask>&) { called = true; };
  downloader_->DownloadDirectly(dropped);
  downloader_->Clear();
  // The worker is released again; otherwise the silence below could be due to the pause and not to
  // Clear.
  downloader_->PauseDownload(false);
  // A few hundred milliseconds of frames: time enough for a dropped task to have been reported.
  int frames = 0;
  DrainUntil([&] {
    downloader_->Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // 300 frames of at least a millisecond each normally end well within DrainUntil's five
    // seconds.
    return ++frames == 300;
  });
  EXPECT_FALSE(called);
  EXPECT_TRUE(downloader_->isEmpty());
}

TEST_F(Downloader, ANullTaskIsRefusedAndTheQueueGoesOn) {
  // The refusal reaches the caller as an exception and nothing is queued, so the worker never
  // meets a null task.
  EXPECT_THROW(downloader_->DownloadDirectly(nullptr), ArgumentError);
  EXPECT_THROW(downloader_->DownLoadFromLuaTask(nullptr), ArgumentError);
  EXPECT_EQ(downloader_->queuedTaskCount(), 0);
  Ref<DownloadTask> task = Run(ToFile(server_->Http() + "/blob", false));
  EXPECT_EQ(task->status, DownloaderStatus::Success);
  EXPECT_EQ(Output(), blob_);
}

/// CPU seconds this process has used so far, all threads.
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // User and system time are added, with microseconds divided by 1e6 to give fractions of a
  // second.
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

TEST_F(Downloader, AFailureIsRetriedOnItsChannelThenPausesTheDownloaderWhichWaitsIdle) {
  downloader_->maxRetryCount = 1;
  downloader_->pauseOnError = true;
  // Run cannot be used here, because it waits for a report that a paused failure does not give.
  Ref<DownloadTask> task = MakeRef<DownloadTask>();
  task->url = server_->Http() + "/missing";
  bool reported = false;
  task->callBackSystem = [&reported](const Ref<DownloadTask>&) { reported = true; };
  downloader_->DownloadDirectly(task);
  ASSERT_TRUE(DrainUntil([&] {
    downloader_->Update();
    // Both conditions are needed: the queue also holds one task right after queueing, before the
    // worker has taken it.
    return downloader_->paused.load() && downloader_->queuedTaskCount() == 1;
  }));
  const auto requests = [&] {
    const std::string log = server_->AccessLog();
    int count = 0;
    for (size_t at = log.find("GET /missing"); at != std::string::npos; at = log.find("GET /missing", at + 1))
      ++count;
    return count;
  };
  EXPECT_EQ(requests(), 2) << "the first try and one retry";
  EXPECT_TRUE(downloader_->isError) << "the failed task waits at the end of the queue, unreported";

  // Paused with work queued, the worker sleeps rather than polling the queue without pause.
  const double before = ProcessCpuSeconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  // A worker polling without rest would burn about 0.4 CPU seconds during the sleep, well above
  // the limit.
  EXPECT_LT(ProcessCpuSeconds() - before, 0.1);
  EXPECT_FALSE(reported);

  // Cleared before resuming, or the next failure would pause the downloader again in place of
  // reporting the task.
  downloader_->pauseOnError = false;
  downloader_->PauseDownload(false);
  ASSERT_TRUE(DrainUntil([&] {
    downloader_->Update();
    return reported;
  }));
  EXPECT_EQ(task->status, DownloaderStatus::Error);
  EXPECT_EQ(task->responseCode, 404);
  // Two requests before the pause and two after it: the retry count starts over when the task is
  // taken again.
  EXPECT_EQ(requests(), 4) << "resumed, the task starts afresh with its retry";
}

TEST_F(Downloader, APostedFormWinsOverTheRawBodyAndCarriesItsOwnContentType) {
  testing::PythonPeer peer{"http_peer.py"};
  const std::string echo = "http://127.0.0.1:" + std::to_string(peer.Port()) + "/echo";
  Ref<DownloadTask> raw = MakeRef<DownloadTask>();
  raw->url = echo;
  raw->httpRequestMethod = "POST";
  raw->putPostData = "a=1";
  // The report clears the body; its MD5 stays.
  EXPECT_EQ(Run(raw)->resultMd5, FileTool::GetTextMD5("application/x-www-form-urlencoded\na=1"));

  Ref<DownloadTask> form = MakeRef<DownloadTask>();
  form->url = echo;
  form->httpRequestMethod = "POST";
  form->putPostData = "ignored";
  form->postForm = MakeRef<engine::WebForm>();
  form->postForm->AddField("role", "mage");
  // Worked out before the run from the form itself. The comparison holds only if the form keeps
  // the same boundary when the downloader sends it.
  const std::string expected = form->postForm->Headers()["Content-Type"] + "\n" + form->postForm->Data();
  ASSERT_EQ(Run(form)->status, DownloaderStatus::Success);
  EXPECT_EQ(form->resultMd5, FileTool::GetTextMD5(expected));
  EXPECT_NE(expected.find("multipart/form-data; boundary="), std::string::npos);
  EXPECT_NE(expected.find("mage"), std::string::npos);
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

TEST(DownloadHandlerFileSink, ResumesAtTheEndOrStartsAfreshAndRefusesDataOnceDestroyed) {
  testing::ScratchFolder scratch;
  const std::string path = scratch.Write("part", "12345");
  Ref<DownloadHandlerFile> resumed = MakeRef<DownloadHandlerFile>(path);
  // The total covers the part already on disk: 5 bytes present plus 5 received out of 10 give a
  // progress of 1.
  resumed->lFileTotalLength = 10;
  ASSERT_TRUE(resumed->TryOpenFile(true));
  EXPECT_EQ(resumed->lFileCurLength, 5);
  EXPECT_TRUE(resumed->ReceiveData("67890"));
  EXPECT_FLOAT_EQ(resumed->fProgress, 1.0f);
  resumed->Destroy();
  // After Destroy the sink reports refusal, and the file read next shows that the extra byte was
  // not written.
  EXPECT_FALSE(resumed->ReceiveData("x"));
  EXPECT_EQ(testing::ReadWhole(path), "1234567890");

  Ref<DownloadHandlerFile> fresh = MakeRef<DownloadHandlerFile>(path);
  // Opening without resume discards the ten bytes written above, so only "ab" is left.
  ASSERT_TRUE(fresh->TryOpenFile(false));
  EXPECT_TRUE(fresh->ReceiveData("ab"));
  fresh->CompleteContent();
  EXPECT_EQ(testing::ReadWhole(path), "ab");
  // The sink does not create missing parent folders; opening returns false instead.
  EXPECT_FALSE(MakeRef<DownloadHandlerFile>(scratch.Path() + "/no/such/folder/file")->TryOpenFile(false));
}

}  // namespace
}  // namespace quillon
