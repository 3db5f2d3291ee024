#pragma once
/// How the network code hands its log lines to the client that owns it, which writes them to the log
/// at that level.

#include <string>

#include "base/Delegate.h"

namespace quillon {

/// How severe a reported line is.
enum class LogSeverity { Info, Warning, Error, Exception };

/// Receives one log line; called on the thread that caused it.
using NetLogger = Delegate<void(LogSeverity, const std::string&)>;

}  // namespace quillon
