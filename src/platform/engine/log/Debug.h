#pragma once
/// The engine log: messages by type from any thread, a replaceable handler, the log-message events and
/// the per-type stack-trace switches.

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "base/Delegate.h"
#include "base/Text.h"
#include "platform/engine/log/ILogHandler.h"
#include "platform/engine/log/LogType.h"

namespace quillon::engine {

/// One message as the log-message events see it: the raw text, its stack as text, its type.
struct LogMessage {
  std::string text;
  std::string stackTrace;
  LogType type = LogType::Log;
};

/// Every function is thread-safe unless it says otherwise.
namespace Debug {

using LogListener = Delegate<void(const std::string& text, const std::string& stackTrace, LogType type)>;

void Log(std::string_view message, const Ref<Object>& context = nullptr);
void LogWarning(std::string_view message, const Ref<Object>& context = nullptr);
void LogError(std::string_view message, const Ref<Object>& context = nullptr);
/// An assertion failure; logged as type Assert.
void LogAssertion(std::string_view message, const Ref<Object>& context = nullptr);
void LogException(const std::exception& error, const Ref<Object>& context = nullptr);
/// A message of any type.
void LogMessageOfType(LogType type, std::string_view message, const Ref<Object>& context = nullptr);

/// A "{0}" pattern filled with arguments; the pattern must be a constant, so outside text never becomes one.
template <class... Args>
void LogFormat(LogType type, const Ref<Object>& context, FormatPattern pattern, const Args&... args) {
  LogMessageOfType(type, Format(pattern, args...), context);
}

/// The handler in use; never null.
Ref<ILogHandler> LogHandler();
/// Replaces the handler; null restores the default one.
void SetLogHandler(Ref<ILogHandler> handler);
/// Whether messages reach the handler at all.
void SetLogEnabled(bool enabled);
bool IsLogEnabled();

void SetStackTraceLogType(LogType type, StackTraceLogType kind);
StackTraceLogType GetStackTraceLogType(LogType type);
/// Installs the source of the script stack (the script host does); empty function: none.
void SetScriptStackSource(std::function<std::string()> source);

/// The native call stack of the caller, one frame a line, innermost first.
std::string CurrentStackTrace();
/// The stack text a message of this type carries under the current switches.
std::string StackTraceFor(LogType type);

/// Listens on the main thread to every message the default handler passes on. Messages of other threads
/// are queued and delivered by DeliverQueuedMessages. A message logged inside a listener is not raised
/// again. Add and remove on the main thread; removing an absent listener is harmless.
void AddMessageListener(LogListener listener);
void RemoveMessageListener(const LogListener& listener);
/// Listens on the logging thread itself, pool threads included, once for each message.
void AddThreadedMessageListener(LogListener listener);
void RemoveThreadedMessageListener(const LogListener& listener);
/// Raises the main-thread event for messages queued by other threads; the frame calls this.
void DeliverQueuedMessages();

/// Listens to exceptions that escaped a worker or the frame, on the thread where they escaped.
void AddUnhandledExceptionListener(Delegate<void(const std::string& description)> listener);
void RemoveUnhandledExceptionListener(const Delegate<void(const std::string& description)>& listener);
/// Logs an escaped exception and raises the unhandled-exception event.
void ReportUnhandledException(const std::exception& error);

/// Raises both log-message events for a message; the default handler calls this, and so may handlers
/// that replace it but keep the events.
void PublishMessage(const LogMessage& message);

}  // namespace Debug

}  // namespace quillon::engine
