#pragma once
/// The one entry through which the system reports exceptions and errors for collection and upload.

#include <exception>
#include <string>
#include <string_view>

#include "base/Ref.h"

namespace quillon {

/// Receives what BugReport records; the exception collector of the diagnostics installs one. Any thread.
class IExceptionCollector : public Object {
 public:
  virtual void Collect(std::string name, std::string message, std::string stack) = 0;
};

/// Any thread. Every report is also logged as an error, collector or not.
namespace BugReport {

/// The collector in use, or null; null drops the records and keeps only the log lines.
void SetCollector(Ref<IExceptionCollector> collector);
Ref<IExceptionCollector> Collector();

/// Records the exception under its type name, with "{message}***{exception message}" (the exception's
/// message alone when `message` is empty) and its stack; a script error's traceback joins the stack.
/// Then logs "{message}, {exception}" as an error.
void ReportException(const std::exception& exception, std::string_view message);
/// Records a named failure; a message that begins with "LuaException" is split at its first newline and
/// the rest goes in front of the stack. Then logs "{name}, {message}, \n{stack}" as an error.
void ReportException(std::string_view name, std::string_view message, std::string_view stack);

}  // namespace BugReport

}  // namespace quillon
