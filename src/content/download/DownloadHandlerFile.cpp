/*
 * Writes the pieces of a web request's body to a C file and keeps byte count, megabytes and
 * progress in step. TryOpenFile has to succeed first, since ReceiveData refuses data while no file
 * is open. Completion, Destroy and the destructor all end in Close, which may run repeatedly.
 */
#include "content/download/DownloadHandlerFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "content/ContentLog.h"

namespace quillon {

const TypeInfo& DownloadHandlerFile::StaticType() {
  static const TypeInfo type =
      ClassBuilder<DownloadHandlerFile, engine::DownloadHandlerScript>("Quillon.DownloadHandlerFile")
          .Field("lFileTotalLength", &DownloadHandlerFile::lFileTotalLength)
          .Field("lFileCurLength", &DownloadHandlerFile::lFileCurLength)
          .Field("fProgress", &DownloadHandlerFile::fProgress)
          .Field("fFileTotalM", &DownloadHandlerFile::fFileTotalM)
          .Field("fFileCurM", &DownloadHandlerFile::fFileCurM)
          .Build();
  return type;
}

bool DownloadHandlerFile::TryOpenFile(bool bCanBreakpointResume) {
  if (file_) return true;
  std::error_code error;
  if (bCanBreakpointResume && std::filesystem::is_regular_file(filePath, error)) {
    // Mode "r+b" keeps the bytes already there, which "wb" would erase; after the seek, ftell
    // gives the size to continue from.
    file_ = std::fopen(filePath.c_str(), "r+b");
    if (file_ && std::fseek(file_, 0, SEEK_END) == 0) {
      lFileCurLength = std::ftell(file_);
      return true;
    }
    Close();
  }
  file_ = std::fopen(filePath.c_str(), "wb");
  if (!file_) {
    ContentLog::Error("Failed to create file: " + filePath + ": " + std::strerror(errno));
    return false;
  }
  lFileCurLength = 0;
  return true;
}

bool DownloadHandlerFile::ReceiveData(std::string_view data) {
  if (isDestroyed || !file_) return false;
  // A short write returns before the counters move, so they cover whole pieces only.
  if (std::fwrite(data.data(), 1, data.size(), file_) != data.size()) return false;
  lFileCurLength += static_cast<int64_t>(data.size());
  fFileCurM = static_cast<float>(static_cast<double>(lFileCurLength) / 1024.0 / 1024.0);
  // 512 bytes of 2048 give 0.25; with no expected size the progress stays 0, which also avoids
  // dividing by zero.
  fProgress =
      lFileTotalLength > 0
          ? static_cast<float>(static_cast<double>(lFileCurLength) / static_cast<double>(lFileTotalLength))
          : 0.0f;
  return true;
}

void DownloadHandlerFile::Destroy() {
  isDestroyed = true;
  Close();
}

void DownloadHandlerFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

}  // namespace quillon
