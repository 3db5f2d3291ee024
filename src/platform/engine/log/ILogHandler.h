#pragma once
/// The replaceable sink that every log message passes through.

#include <exception>
#include <string_view>

#include "base/Ref.h"
#include "platform/engine/log/LogType.h"

namespace quillon::engine {

/// Receives each message on the thread that logged it, so implementations must be thread-safe. A
/// handler that wraps another reads it with Debug::LogHandler() before installing itself.
class ILogHandler : public Object {
 public:
  /// A formatted message of the given type, with an optional context object.
  virtual void LogFormat(LogType type, const Ref<Object>& context, std::string_view message) = 0;
  /// An exception, logged as type Exception.
  virtual void LogException(const std::exception& error, const Ref<Object>& context) = 0;
};

}  // namespace quillon::engine
