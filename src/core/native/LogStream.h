#pragma once
/// The log handler's way into the native log file: text as UTF-8 bytes onto one of the service library's
/// log-file handles. Any thread; the library orders concurrent calls on one handle.

#include <cstdint>
#include <span>
#include <string_view>

#include "core/log/ILogStream.h"

struct CvLogFile;

namespace quillon {

class LogStream final : public ILogStream {
 public:
  /// Load name of the service library.
  static constexpr const char* LUADLL = "corvane";

  /// A stream on the library's handle; null means none, and then every call does nothing.
  explicit LogStream(CvLogFile* handle) : handle_(handle) {}

  CvLogFile* handle() const { return handle_; }

  /// Asks the library to open the file at the path for this handle; its answer.
  bool Open(const char* logFilePath);
  /// Writes the bytes as they are. Never throws; on any failure, and for a null view, nothing is written.
  void Write(std::string_view content) noexcept;
  /// Writes the bytes as one line. Never throws; a null view (no data pointer) writes nothing.
  void WriteLine(std::string_view content) noexcept override;
  void Flush() override;
  int64_t Tell() override;
  /// Closes the file; the handle stays, and the library ignores later calls on it.
  void Close() override;

  /// Scrambles bytes[start, start + count), cut at the end of the bytes, with a key of any non-zero
  /// length, in place; `CorvaneDLL::TranslateBytes` undoes it.
  static void FormatBytes(std::span<uint8_t> bytes, size_t start, size_t count, std::span<const uint8_t> key);

 private:
  CvLogFile* handle_;
};

}  // namespace quillon
