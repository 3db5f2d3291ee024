#pragma once
/// The binding layer's logger: registration timings and errors raised by frame handlers go through it.

#include <cstdint>
#include <functional>
#include <string_view>

namespace quillon::lua {

/// How serious a line of the layer's log is.
enum class LogLevel : uint8_t { Info, Warning, Error };

/// Where the layer's lines go; standard error until the host sets one.
using LogSink = std::function<void(LogLevel level, std::string_view text)>;

/// Replaces the sink; an empty one restores standard error. Main thread.
void SetLogSink(LogSink sink);

/// Writes one line through the sink. Main thread.
void Log(LogLevel level, std::string_view text);

}  // namespace quillon::lua
