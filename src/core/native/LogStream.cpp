#include "core/native/LogStream.h"

#include "core/native/CorvaneExports.h"
#include "platform/corvane/LogScramble.h"

namespace quillon {
namespace {

using LogWrite = void (*)(CvLogFile*, const uint8_t*, int32_t);

// Text is UTF-8 throughout the system, so its bytes go as they are; a text past 2 GiB cannot be framed.
void WriteBytes(CvLogFile* handle, std::string_view content, LogWrite CorvaneExports::*write) {
  if (handle == nullptr || content.data() == nullptr || content.size() > INT32_MAX) return;
  try {
    (CorvaneExports::Get().*write)(handle, reinterpret_cast<const uint8_t*>(content.data()),
                                   static_cast<int32_t>(content.size()));
  } catch (...) {
    // A failure of the native side must never reach the logger.
  }
}

}  // namespace

bool LogStream::Open(const char* logFilePath) {
  return handle_ != nullptr && CorvaneExports::Get().LogFile_open(handle_, logFilePath);
}

void LogStream::Write(std::string_view content) noexcept {
  WriteBytes(handle_, content, &CorvaneExports::LogFile_write);
}

void LogStream::WriteLine(std::string_view content) noexcept {
  WriteBytes(handle_, content, &CorvaneExports::LogFile_writeLine);
}

void LogStream::Flush() {
  if (handle_ != nullptr) CorvaneExports::Get().LogFile_flush(handle_);
}

int64_t LogStream::Tell() { return handle_ != nullptr ? CorvaneExports::Get().LogFile_tell(handle_) : 0; }

void LogStream::Close() {
  if (handle_ != nullptr) CorvaneExports::Get().LogFile_close(handle_);
}

void LogStream::FormatBytes(std::span<uint8_t> bytes, size_t start, size_t count,
                            std::span<const uint8_t> key) {
  corvane::ScrambleBytes(bytes, start, count, key);
}

}  // namespace quillon
