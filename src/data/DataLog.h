#pragma once
/// Where the data formats report what they recover from: warnings of the object mapper and errors of the
/// text readers. One place, so that the engine logger takes over with a one-line change.

#include <functional>
#include <string_view>

namespace quillon {

/// Severity of a data-format message.
enum class DataLogLevel { Warning, Error };

/// Reports one message; main thread or any thread, the handler decides.
void DataLog(DataLogLevel level, std::string_view message);

/// Replaces the handler (null restores the default, which prints to standard error). For tests and tools;
/// not to be called while another thread logs.
void SetDataLogHandler(std::function<void(DataLogLevel, std::string_view)> handler);

}  // namespace quillon
