#pragma once
// Collects what the data formats log through the engine logger, for as long as it lives.

#include <string>
#include <vector>

#include "platform/engine/log/Debug.h"

namespace quillon {

class LogCapture {
 public:
  LogCapture() : previous_(engine::Debug::LogHandler()) { engine::Debug::SetLogHandler(handler_); }
  ~LogCapture() { engine::Debug::SetLogHandler(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Errors() const { return handler_->errors; }
  const std::vector<std::string>& Warnings() const { return handler_->warnings; }

 private:
  struct Handler final : engine::ILogHandler {
    void LogFormat(engine::LogType type, const Ref<Object>&, std::string_view message) override {
      if (type == engine::LogType::Error) errors.emplace_back(message);
      if (type == engine::LogType::Warning) warnings.emplace_back(message);
    }
    void LogException(const std::exception&, const Ref<Object>&) override {}
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
  };
  Ref<Handler> handler_ = MakeRef<Handler>();
  Ref<engine::ILogHandler> previous_;
};

}  // namespace quillon
