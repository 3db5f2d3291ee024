#pragma once
/// The service library's own log: level filtering and the callback, console, file and error-report outputs.

#include <atomic>
#include <cstdint>
#include <string_view>

#include "platform/corvane/Exports.h"
#include "platform/corvane/LogFile.h"
#include "platform/corvane/LogLevel.h"

namespace quillon::corvane {

/// Where the library's messages go. Settings may change on any thread while others log; every output is
/// called outside any lock of this class, so a callback may log again or change the settings.
class ServiceLog {
 public:
  /// The one log of the library, alive for the whole process (it is never destroyed, so threads that log
  /// during exit find it intact).
  static ServiceLog& Instance();

  /// The default log file; the handle stays valid for the whole process.
  LogFile& DefaultFile() { return defaultFile_; }

  void SetDelegate(CvLogDelegate delegate) { delegate_.store(delegate); }
  void SetErrorReportDelegate(CvErrorReportDelegate delegate) { errorReport_.store(delegate); }
  void SetLevel(int32_t level) { level_.store(level); }
  void SetConsoleLevel(int32_t level) { consoleLevel_.store(level); }
  void SetErrorReportLevel(int32_t level) { errorReportLevel_.store(level); }
  void SetToFile(bool enable) { toFile_.store(enable); }
  void SetToConsole(bool enable) { toConsole_.store(enable); }

  /// Sends one message to every output whose level it reaches; `stack` goes only to error reports.
  void Log(LogLevel level, std::string_view tag, std::string_view message, std::string_view stack = {});

 private:
  ServiceLog() = default;

  LogFile defaultFile_;
  std::atomic<CvLogDelegate> delegate_{nullptr};
  std::atomic<CvErrorReportDelegate> errorReport_{nullptr};
  std::atomic<int32_t> level_{static_cast<int32_t>(LogLevel::Verbose)};
  std::atomic<int32_t> consoleLevel_{static_cast<int32_t>(LogLevel::Verbose)};
  std::atomic<int32_t> errorReportLevel_{static_cast<int32_t>(LogLevel::Exception)};
  std::atomic<bool> toFile_{false};
  std::atomic<bool> toConsole_{false};
};

}  // namespace quillon::corvane
