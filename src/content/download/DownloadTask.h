#pragma once
/// One download as callers describe it, and its outcome as the downloader reports it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/Ref.h"
#include "base/Text.h"
#include "base/TypeInfo.h"
#include "base/Variant.h"
#include "platform/engine/web/WebForm.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

enum class DownloaderStatus : int32_t {
  None = 0,
  RealUrl = 1,
  Downloading = 2,
  Cancel = 3,
  Error = 4,
  Success = 5
};

/// Filled by the caller on the main thread, performed by a channel, reported back on the main thread.
/// Subclasses turn the bytes into something else by overriding GetResult.
const TypeInfo& DescribeType(TypeTag<DownloaderStatus>);

class DownloadTask : public Extends<DownloadTask, Object> {
 public:
  static const TypeInfo& StaticType();

  std::string url;
  /// Script callback; called with (userData, result) when userData is not null, else with (result).
  Ref<lua::LuaFunction> callback;
  Variant userData;
  /// File to write; empty keeps the body in memory.
  std::string outputPath;
  /// Seconds allowed for connecting and for a stall; 0 or less keeps the client's default.
  int32_t timeout = 0;
  /// System callback, called before the script callback.
  std::function<void(const Ref<DownloadTask>&)> callBackSystem;
  int32_t responseCode = 0;
  DownloaderStatus status = DownloaderStatus::None;
  /// The body of a memory download that succeeded; null otherwise.
  std::optional<std::string> resultData;
  std::string resultMd5;
  /// The script callback receives the task instead of the result object.
  bool needRequestAllData = false;
  std::string httpRequestMethod = "GET";
  std::optional<std::string> putPostData;
  /// Form body for methods other than "GET", posted with its own content type; wins over putPostData.
  Ref<engine::WebForm> postForm;
  /// Content type of putPostData; null means "application/x-www-form-urlencoded".
  NullableString contentType;
  /// A file download may continue a partial file.
  bool bCanBreakpointResume = false;
  int32_t retryCount = 0;

  virtual ~DownloadTask() = default;
  /// What the callbacks receive when the download succeeded: the task itself. Main thread.
  virtual Ref<Object> GetResult();
  virtual void OnFinished(const Ref<Object>& resource);
  /// Drops the callbacks, the user data and the result.
  virtual void Clear();

  /// resultData as UTF-8 text, made once; null without data, empty when it is not valid UTF-8.
  const NullableString& text();
  bool isError() const { return status != DownloaderStatus::Success; }
  bool isOK() const { return status == DownloaderStatus::Success; }
  void SetResult(DownloaderStatus newStatus, int32_t code, std::optional<std::string> data);

 private:
  NullableString resultText_;
  bool textMade_ = false;
};

}  // namespace quillon
