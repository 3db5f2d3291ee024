#include "content/download/SingleTaskDownloader.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "base/Text.h"
#include "content/ContentLog.h"
#include "content/crypto/Digest.h"
#include "content/download/HttpClient.h"
#include "content/files/FileTool.h"

namespace quillon {

namespace fs = std::filesystem;

/// Where the body goes: a file (kept open across resume and request) or memory, and the running MD5 when
/// the body is written from its first byte.
struct SingleTaskDownloader::Output {
  bool toFile = false;
  std::FILE* file = nullptr;
  std::string memory;
  std::optional<Digest> digest;
  bool resumed = false;
  bool bodyStarted = false;

  ~Output() { Close(); }
  void Close() {
    if (file) std::fclose(file);
    file = nullptr;
  }
};

const TypeInfo& SingleTaskDownloader::StaticType() {
  static const TypeInfo type =
      ClassBuilder<SingleTaskDownloader, Object>("Quillon.SingleTaskDownloader").Build();
  return type;
}

SingleTaskDownloader::~SingleTaskDownloader() {
  canceled_ = true;
  Join();
}

void SingleTaskDownloader::Join() {
  if (thread_.joinable()) thread_.join();
}

void SingleTaskDownloader::Start(Ref<DownloadTask> task) {
  if (running_) {
    ContentLog::Error("Failed to start: download is running");
    return;
  }
  Join();
  running_ = true;
  canceled_ = false;
  status_ = DownloaderStatus::RealUrl;
  task_ = std::move(task);
  {
    std::lock_guard lock(resultLock_);
    resultData_.reset();
    resultMd5_.clear();
  }
  downloadedBytes_ = 0;
  thread_ = std::thread([this] {
    try {
      Transfer();
    } catch (const std::exception& failure) {
      Fail(failure.what(), "");
    }
    running_ = false;
  });
}

void SingleTaskDownloader::Clean() {
  if (running_) {
    ContentLog::Error("Failed to clean: download task is running");
    return;
  }
  Join();
  paused_ = false;
  canceled_ = false;
  responseCode_ = 0;
  task_ = nullptr;
  std::lock_guard lock(resultLock_);
  resultData_.reset();
  resultMd5_.clear();
}

std::optional<std::string> SingleTaskDownloader::GetData() const {
  if (running_ || status_ != DownloaderStatus::Success) return std::nullopt;
  std::lock_guard lock(resultLock_);
  return resultData_;
}

std::string SingleTaskDownloader::resultMd5() const {
  std::lock_guard lock(resultLock_);
  return resultMd5_;
}

void SingleTaskDownloader::Fail(const std::string& error, const std::string& requestHeaders) {
  status_ = DownloaderStatus::Error;
  ContentLog::Warning(Format("Failed to download: {0}, Exception: {1}", task_->url, error));
  if (verbose && !requestHeaders.empty()) ContentLog::Warning("request header: " + requestHeaders);
}

void SingleTaskDownloader::FailAnswer(const HttpClient::Response& answer, const std::string& error) {
  status_ = DownloaderStatus::Error;
  ContentLog::Warning(Format("Failed to download: {0}, Exception: {1}", task_->url, error));
  if (!verbose) return;
  ContentLog::Warning("request header:" + answer.requestHeaders);
  if (answer.status == 0) return;
  ContentLog::Warning("response status: " + ToText(answer.status));
  ContentLog::Warning("reponse  header: " + answer.responseHeaders);
}

void SingleTaskDownloader::Transfer() {
  if (canceled_) return;
  status_ = DownloaderStatus::Downloading;
  Output output;
  output.toFile = !task_->outputPath.empty();
  if (output.toFile) {
    FileTool::EnsureParentPathExist(task_->outputPath);
    if (task_->bCanBreakpointResume && !ResumeCheck(output)) return;
  }
  if (status_ == DownloaderStatus::Downloading) RunTransfer(output);
  output.Close();
  if (status_ != DownloaderStatus::Success) return;
  std::lock_guard lock(resultLock_);
  if (!output.toFile) {
    if (!output.memory.empty()) {
      resultMd5_ =
          ToHex(output.digest ? output.digest->Final() : Digest::Of(Digest::Kind::Md5, output.memory));
      resultData_ = std::move(output.memory);
    }
  } else if (output.digest && !output.resumed) {
    resultMd5_ = ToHex(output.digest->Final());
  } else {
    resultMd5_ = FileTool::GetFileMD5(task_->outputPath).value_or("");
  }
}

/// Opens an existing partial file at its end; with safeMode, a file of the remote size is already
/// complete. False when the transfer must end here.
bool SingleTaskDownloader::ResumeCheck(Output& output) {
  std::error_code error;
  if (!fs::is_regular_file(task_->outputPath, error)) return true;
  output.file = std::fopen(task_->outputPath.c_str(), "r+b");
  if (!output.file || std::fseek(output.file, 0, SEEK_END) != 0) {
    Fail("cannot open the partial file " + task_->outputPath, "");
    return false;
  }
  const int64_t length = std::ftell(output.file);
  downloadedBytes_ = length;
  output.resumed = length > 0;
  if (verbose) ContentLog::Info("[http]local size: " + ToText(length));
  if (length == 0) return true;
  if (safeMode) {
    HttpClient::Request head{.url = task_->url, .timeoutSeconds = task_->timeout, .headersOnly = true};
    const HttpClient::Response answer = HttpClient::Perform(head, {}, [this] { return canceled_.load(); });
    if (!answer.completed() || answer.status >= 400) {
      responseCode_ = answer.status;
      FailAnswer(answer, answer.completed() ? "HTTP " + ToText(answer.status) : answer.error);
      return false;
    }
    if (verbose) ContentLog::Info("[http]remote size: " + ToText(answer.contentLength));
    if (answer.contentLength == length) {
      status_ = DownloaderStatus::Success;
      if (verbose) ContentLog::Info("[http]This file is already download completed.");
      return true;
    }
  }
  if (canceled_) status_ = DownloaderStatus::Cancel;
  return true;
}

HttpClient::Request SingleTaskDownloader::MakeRequest(int64_t offset) const {
  HttpClient::Request request{.url = task_->url,
                              .method = task_->httpRequestMethod,
                              .rangeFrom = offset,
                              .timeoutSeconds = task_->timeout};
  if (request.method != "GET" && task_->postForm) {
    request.body = task_->postForm->Data();
    request.contentType = task_->postForm->Headers()["Content-Type"];
  } else if (request.method != "GET" && task_->putPostData) {
    request.body = *task_->putPostData;
    if (task_->contentType) request.contentType = *task_->contentType;
  }
  return request;
}

void SingleTaskDownloader::RunTransfer(Output& output) {
  const int64_t offset = downloadedBytes_;
  const HttpClient::Request request = MakeRequest(offset);
  std::string sinkError;
  bool alreadyComplete = false;
  // A 206 at the offset asked for continues the partial file; a 200 carries the whole body, which
  // replaces it. Anything else is not written.
  auto begin = [&](const HttpClient::Response& head) {
    output.bodyStarted = true;
    const bool append = head.status == 206 && offset > 0 && head.rangeStart == offset;
    if (head.status == 206 && !append && head.rangeStart > 0) {
      sinkError = Format("the answer starts at byte {0}, not {1}", head.rangeStart, offset);
      return false;
    }
    if (offset > 0 && head.status == 200 && head.acceptRanges != "bytes") {
      if (verbose)
        ContentLog::Info("[http]This sever doesn't support partial requests. range mode: " +
                         head.acceptRanges);
      // A server without ranges whose whole body is as long as the file: the file is complete already.
      if (head.contentLength == offset) {
        alreadyComplete = true;
        return false;
      }
    }
    if (!append) {
      downloadedBytes_ = 0;
      output.resumed = false;
      output.digest.emplace(Digest::Kind::Md5);
      if (output.toFile) {
        if (output.file) std::fclose(output.file);
        output.file = std::fopen(task_->outputPath.c_str(), "wb");
        if (!output.file) {
          sinkError = "Failed to create file: " + task_->outputPath;
          return false;
        }
      }
    }
    return true;
  };
  auto sink = [&](const HttpClient::Response& head, std::string_view piece) {
    if (head.status != 200 && head.status != 206) return true;
    if (!output.bodyStarted && !begin(head)) return false;
    if (output.toFile) {
      if (std::fwrite(piece.data(), 1, piece.size(), output.file) != piece.size()) {
        sinkError = "cannot write " + task_->outputPath;
        return false;
      }
    } else {
      output.memory.append(piece);
    }
    if (output.digest) output.digest->Update(piece);
    downloadedBytes_ += static_cast<int64_t>(piece.size());
    while (paused_ && !canceled_) std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    return !canceled_;
  };
  const HttpClient::Response answer = HttpClient::Perform(request, sink, [this] { return canceled_.load(); });
  responseCode_ = answer.status;
  if (canceled_) {
    status_ = DownloaderStatus::Cancel;
    return;
  }
  if (alreadyComplete) {
    if (verbose) ContentLog::Info("[http]This file is already download completed.");
    status_ = DownloaderStatus::Success;
    output.resumed = true;
    return;
  }
  if (!sinkError.empty()) return Fail(sinkError, answer.requestHeaders);
  if (!answer.completed()) return FailAnswer(answer, answer.error);
  if (answer.status == 416 && offset > 0 && output.file && !safeMode) {
    status_ = DownloaderStatus::Success;
    output.resumed = true;
    return;
  }
  if (answer.status != 200 && answer.status != 206)
    return FailAnswer(answer, "HTTP " + ToText(answer.status));
  // An empty body still replaces the file, and gives the digest of nothing.
  if (!output.bodyStarted && !begin(answer)) return Fail(sinkError, answer.requestHeaders);
  if (output.file && std::fflush(output.file) != 0) return Fail("cannot write " + task_->outputPath, "");
  status_ = DownloaderStatus::Success;
}

}  // namespace quillon
