#pragma once
/// Records every engine log message while it lives, in place of the handler that was installed. Like the
/// engine's own handler, it then raises the log-message events.

#include <mutex>
#include <string>
#include <vector>

#include "base/Error.h"
#include "platform/engine/log/Debug.h"

namespace quillon::testing {

class LogCapture {
 public:
  struct Line {
    engine::LogType type;
    std::string text;
  };

  LogCapture() : previous_(engine::Debug::LogHandler()), sink_(MakeRef<Sink>()) {
    engine::Debug::SetLogHandler(sink_);
  }
  ~LogCapture() { engine::Debug::SetLogHandler(previous_); }

  std::vector<Line> Lines() const {
    std::lock_guard lock(sink_->mutex);
    return sink_->lines;
  }
  /// How many messages of the type hold the text.
  int Count(engine::LogType type, std::string_view text) const {
    int count = 0;
    for (const Line& line : Lines()) count += line.type == type && line.text.find(text) != std::string::npos;
    return count;
  }

 private:
  struct Sink final : engine::ILogHandler {
    void LogFormat(engine::LogType type, const Ref<Object>&, std::string_view message) override {
      Keep(type, std::string(message));
    }
    void LogException(const std::exception& error, const Ref<Object>&) override {
      Keep(engine::LogType::Exception, DescribeException(error));
    }
    void Keep(engine::LogType type, std::string text) {
      {
        std::lock_guard lock(mutex);
        lines.push_back({type, text});
      }
      engine::Debug::PublishMessage({std::move(text), "", type});
    }
    mutable std::mutex mutex;
    std::vector<Line> lines;
  };

  Ref<engine::ILogHandler> previous_;
  Ref<Sink> sink_;
};

}  // namespace quillon::testing
