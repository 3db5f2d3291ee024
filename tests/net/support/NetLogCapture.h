#pragma once
/// The log capture of the network tests: on the way out it waits for the pool's jobs and runs the
/// main-thread work they handed back, so nothing they log outlives the test.

#include <string_view>

#include "MainThread.h"
#include "net/NetLog.h"
#include "support/LogCapture.h"

namespace quillon::testing {

class NetLogCapture : public LogCapture {
 public:
  ~NetLogCapture() {
    WaitForJobs();
    DrainMainThread();
  }

  /// Whether some line of that severity contains the text.
  bool Has(LogSeverity severity, std::string_view text) const {
    for (const Line& line : Lines()) {
      if (SeverityOf(line.type) == severity && line.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

 private:
  static LogSeverity SeverityOf(engine::LogType type) {
    switch (type) {
      case engine::LogType::Warning:
        return LogSeverity::Warning;
      case engine::LogType::Error:
      case engine::LogType::Assert:
        return LogSeverity::Error;
      case engine::LogType::Exception:
        return LogSeverity::Exception;
      default:
        return LogSeverity::Info;
    }
  }
};

}  // namespace quillon::testing
