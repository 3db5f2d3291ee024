#pragma once
/// The one entry through which the system reports exceptions and errors for collection and upload.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "base/Ref.h"

namespace quillon {

/// Receives what BugReport records; the exception collector of the diagnostics installs one. Any thread.
class IExceptionCollector : public Object {
 public:
  virtual void Collect(std::string name, std::string message, std::string stack) = 0;

  /// The report's settings, which BugReport forwards from the scripts; a collector that sends no report
  /// keeps none. Main thread.
  virtual void SetUserName(const std::string& /*name*/) {}
  virtual void SetUserID(const std::string& /*id*/) {}
  virtual void SetReportInterval(int32_t /*seconds*/) {}
  virtual void SetUrl(const std::string& /*url*/) {}
  virtual void SetCompress(bool /*compress*/) {}
  virtual void SetMaxMessageLength(int32_t /*length*/) {}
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
/// the rest goes in front of the stack, with nothing between them. Then logs "{name}, {message},
/// \n{stack}" as an error.
void ReportException(std::string_view name, std::string_view message, std::string_view stack);
/// Records a failure named "Error" with the caller's stack, then logs the message as an error.
void ReportError(std::string_view message);

/// The reason and stack text of an exception: a script error's message is split at its first newline
/// and the rest goes in front of its stack, or, without a newline past its first character, the whole
/// message goes in front; any other exception gives its message and ExtractStack.
void ExtractStackInfo(const std::exception& exception, std::string& reason, std::string& stack);
/// The stack frames of an exception of ours, one a line; empty for any other.
std::string ExtractStack(const std::exception& exception);

/// Forward to the collector; nothing while there is none. SetUrl logs the new address first. Main thread.
void SetUserName(const std::string& name);
void SetUserID(const std::string& id);
void SetReportInterval(int32_t seconds);
void SetUrl(const std::string& url);
void SetCompress(bool compress);
void SetMaxMessageLength(int32_t length);

}  // namespace BugReport

}  // namespace quillon
