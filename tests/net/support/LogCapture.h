#pragma once
/// Routes the network log and failure reports into a list for the life of a test, and runs main-thread
/// work on demand.

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "base/Error.h"
#include "net/transport/NetServices.h"

namespace quillon::testing {

class LogCapture {
 public:
  LogCapture() {
    NetServices::Install({.log = [this](LogSeverity severity, std::string_view text) { Add(severity, text); },
                          .reportException =
                              [this](const std::exception& error, std::string_view tag) {
                                Add(LogSeverity::Exception,
                                    std::string(tag) + ", " + DescribeException(error));
                              }});
  }
  ~LogCapture() {
    NetServices::WaitForJobs();
    NetServices::DrainMainThread();
    NetServices::Install({});
  }

  /// Whether some line of that severity contains the text.
  bool Has(LogSeverity severity, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const auto& line) {
      return line.first == severity && line.second.find(text) != std::string::npos;
    });
  }
  size_t Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::count_if(lines_.begin(), lines_.end(),
                         [&](const auto& line) { return line.second.find(text) != std::string::npos; });
  }

 private:
  void Add(LogSeverity severity, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(severity, std::string(text));
  }

  mutable std::mutex mutex_;
  std::vector<std::pair<LogSeverity, std::string>> lines_;
};

}  // namespace quillon::testing
