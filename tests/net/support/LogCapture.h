#pragma once
/// Records every engine log line for the life of a test, in place of the handler that was installed, and
/// on the way out waits for the pool's jobs and runs the main-thread work they handed back.

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "MainThread.h"
#include "base/Error.h"
#include "net/NetLog.h"
#include "platform/engine/log/Debug.h"

namespace quillon::testing {

class NetLogCapture {
 public:
  NetLogCapture() : previous_(engine::Debug::LogHandler()), sink_(MakeRef<Sink>()) {
    engine::Debug::SetLogHandler(sink_);
  }
  ~NetLogCapture() {
    WaitForJobs();
    DrainMainThread();
    engine::Debug::SetLogHandler(previous_);
  }

  /// Whether some line of that severity contains the text.
  bool Has(LogSeverity severity, std::string_view text) const {
    std::lock_guard lock(sink_->mutex);
    return std::any_of(sink_->lines.begin(), sink_->lines.end(), [&](const auto& line) {
      return line.first == severity && line.second.find(text) != std::string::npos;
    });
  }
  size_t Count(std::string_view text) const {
    std::lock_guard lock(sink_->mutex);
    return std::count_if(sink_->lines.begin(), sink_->lines.end(),
                         [&](const auto& line) { return line.second.find(text) != std::string::npos; });
  }

 private:
  struct Sink final : engine::ILogHandler {
    void LogFormat(engine::LogType type, const Ref<Object>&, std::string_view message) override {
      Keep(SeverityOf(type), std::string(message));
    }
    void LogException(const std::exception& error, const Ref<Object>&) override {
      Keep(LogSeverity::Exception, DescribeException(error));
    }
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
    void Keep(LogSeverity severity, std::string text) {
      std::lock_guard lock(mutex);
      lines.emplace_back(severity, std::move(text));
    }
    mutable std::mutex mutex;
    std::vector<std::pair<LogSeverity, std::string>> lines;
  };

  Ref<engine::ILogHandler> previous_;
  Ref<Sink> sink_;
};

}  // namespace quillon::testing
