#pragma once
/// The service library's eight log levels and their names.

#include <array>
#include <cstdint>
#include <string_view>

namespace quillon::corvane {

/// Severity of one message of the service library, lowest first; the values cross the export table.
enum class LogLevel : int32_t { Verbose = 0, Debug, Info, Notice, Warn, Error, Exception, Fatal };

/// Number of levels; a level outside [0, kLogLevelCount) is no level.
inline constexpr int32_t kLogLevelCount = 8;

/// The level names, indexed by level.
inline constexpr std::array<std::string_view, kLogLevelCount> kLogLevelNames = {
    "VERBOSE", "DEBUG", "INFO", "NOTICE", "WARN", "ERROR", "EXCEPTION", "FATAL"};

/// True for the values 0 to 7.
constexpr bool IsLogLevel(int32_t value) { return value >= 0 && value < kLogLevelCount; }

/// The name of a level, "?" for a value that is none.
constexpr std::string_view LogLevelName(int32_t value) {
  return IsLogLevel(value) ? kLogLevelNames[value] : "?";
}

}  // namespace quillon::corvane
