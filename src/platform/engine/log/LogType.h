#pragma once
/// The kinds of log message and how much stack each one records.

#include <cstdint>

#include "base/TypeInfo.h"

namespace quillon::engine {

/// Severity of a log message. The numbers are fixed: files, reports and scripts store them.
enum class LogType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

/// How much call stack a message of some type carries.
enum class StackTraceLogType : int32_t {
  None = 0,        ///< no stack
  ScriptOnly = 1,  ///< the script stack, when a script host has installed a source for it
  Full = 2,        ///< the script stack and the native one
};

const TypeInfo& DescribeType(TypeTag<LogType>);
const TypeInfo& DescribeType(TypeTag<StackTraceLogType>);

}  // namespace quillon::engine
