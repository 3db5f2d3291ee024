#pragma once
/// Records every engine log message while it lives, in place of the handler that was installed. Like the
/// engine's own handler, it then raises the log-message events.

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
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
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> Lines() const {
    std::lock_guard lock(sink_->mutex);
    return sink_->lines;
  }
  /// The texts of the messages of one type, in order.
  std::vector<std::string> Texts(engine::LogType type) const {
    std::vector<std::string> texts;
    for (Line& line : Lines()) {
      if (line.type == type) texts.push_back(std::move(line.text));
    }
    return texts;
  }
  /// How many messages of the type hold the text.
  size_t Count(engine::LogType type, std::string_view text = {}) const {
    return CountIf([&](const Line& line) { return line.type == type && Holds(line, text); });
  }
  /// How many messages of any type hold the text.
  size_t Count(std::string_view text) const {
    return CountIf([&](const Line& line) { return Holds(line, text); });
  }
  bool Contains(std::string_view text) const { return Count(text) > 0; }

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

  static bool Holds(const Line& line, std::string_view text) {
    return line.text.find(text) != std::string::npos;
  }
  template <typename Predicate>
  size_t CountIf(Predicate predicate) const {
    std::lock_guard lock(sink_->mutex);
    return std::count_if(sink_->lines.begin(), sink_->lines.end(), predicate);
  }

  Ref<engine::ILogHandler> previous_;
  Ref<Sink> sink_;
};

}  // namespace quillon::testing
