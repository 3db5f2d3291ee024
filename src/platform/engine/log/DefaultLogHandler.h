#pragma once
/// The log handler in place until another is installed.

#include "platform/engine/log/ILogHandler.h"

namespace quillon::engine {

/// Prints messages of type Log to standard output and the others to standard error, then raises the
/// log-message events. Thread-safe.
class DefaultLogHandler final : public ILogHandler {
 public:
  void LogFormat(LogType type, const Ref<Object>& context, std::string_view message) override;
  void LogException(const std::exception& error, const Ref<Object>& context) override;
};

}  // namespace quillon::engine
