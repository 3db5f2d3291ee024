#pragma once
/// A sink that writes the body of a web request into a file, continuing a partial file when asked, with
/// its progress; the scripts drive it with their own requests.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/TypeInfo.h"
#include "platform/engine/web/DownloadHandlerScript.h"

namespace quillon {

/// Main thread, or the one thread that feeds it.
class DownloadHandlerFile final : public Extends<DownloadHandlerFile, engine::DownloadHandlerScript> {
 public:
  static const TypeInfo& StaticType();

  explicit DownloadHandlerFile(std::string path) : filePath(std::move(path)) {}
  ~DownloadHandlerFile() override { Close(); }

  /// True when a file is open, or opens one: at the end of the existing file with resume, else a new,
  /// empty one. Logs "Failed to create file: " and gives false when it cannot.
  bool TryOpenFile(bool bCanBreakpointResume);
  /// Writes a received piece; false, which stops the request, once destroyed or with no file open.
  bool ReceiveData(std::string_view data) override;
  void CompleteContent() override { Destroy(); }
  void Destroy();

  std::string filePath;
  bool isDestroyed = false;
  /// Expected size; set by the scripts.
  int64_t lFileTotalLength = 0;
  int64_t lFileCurLength = 0;
  float fProgress = 0;
  /// Expected size in MB; set by the scripts.
  float fFileTotalM = 0;
  float fFileCurM = 0;

 private:
  void Close();

  std::FILE* file_ = nullptr;
};

}  // namespace quillon
