/*
 * Holds a download's outcome and passes it to its callbacks. SetResult stores the outcome,
 * OnFinished calls the system callback and then the script's, and Clear lets go of both callbacks'
 * data. The text form is built from the bytes on first request and kept until the next SetResult
 * or Clear.
 */
#include "content/download/DownloadTask.h"

#include "base/Unicode.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

const TypeInfo& DescribeType(TypeTag<DownloaderStatus>) {
  static const TypeInfo type = EnumBuilder<DownloaderStatus>("Quillon.DownloaderStatus")
                                   .Value("None", DownloaderStatus::None)
                                   .Value("RealUrl", DownloaderStatus::RealUrl)
                                   .Value("Downloading", DownloaderStatus::Downloading)
                                   .Value("Cancel", DownloaderStatus::Cancel)
                                   .Value("Error", DownloaderStatus::Error)
                                   .Value("Success", DownloaderStatus::Success)
                                   .Build();
  return type;
}

const TypeInfo& DownloadTask::StaticType() {
  static const TypeInfo type = ClassBuilder<DownloadTask, Object>("Quillon.DownloadTask").Build();
  return type;
}

Ref<Object> DownloadTask::GetResult() { return Ref<Object>(this); }

void DownloadTask::OnFinished(const Ref<Object>& resource) {
  // Keeps the task alive if a callback drops the last other reference to it.
  Ref<DownloadTask> self(this);
  if (callBackSystem) callBackSystem(self);
  if (!callback) return;
  // A failed download arrives with a null resource, so needRequestAllData lets the script still
  // read status and responseCode.
  const Ref<Object> argument = needRequestAllData ? Ref<Object>(self) : resource;
  if (userData.IsNull())
    callback->Invoke(argument);
  else
    callback->Invoke(userData, argument);
}

void DownloadTask::Clear() {
  callback = nullptr;
  userData = Variant();
  resultData.reset();
  resultText_.reset();
  textMade_ = false;
}

const NullableString& DownloadTask::text() {
  if (!textMade_ && resultData) {
    // The bytes C3 28 are not valid UTF-8 and give an empty string, while missing data leaves the
    // text null.
    resultText_ = IsValidUtf8(*resultData) ? *resultData : std::string();
    textMade_ = true;
  }
  return resultText_;
}

void DownloadTask::SetResult(DownloaderStatus newStatus, int32_t code, std::optional<std::string> data) {
  status = newStatus;
  responseCode = code;
  resultData = std::move(data);
  // Without this reset, a task performed again would return the text of its previous body.
  resultText_.reset();
  textMade_ = false;
}

}  // namespace quillon
