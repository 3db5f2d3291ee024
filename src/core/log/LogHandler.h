#pragma once
/// The one sink through which all logging of the engine and of the system passes: it formats each
/// message into a log line, writes the line to the native log file, keeps the latest lines and errors
/// for the in-game viewers, and passes the message on to the engine's console output.

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/Delegate.h"
#include "core/containers/CircleQueue.h"
#include "core/log/ILogStream.h"
#include "platform/engine/log/Debug.h"

namespace quillon {

/// A line is the prefix of its type, the local time as "[H:M:S-ms]" without leading zeros, and the text;
/// errors and assertions add "\n<stack>\n" and the call stack. Exceptions reach it once each, through the
/// engine's log-message event. Thread-safe: each line is built in its own buffer, the two rings are
/// touched under a lock, and listeners of finished lines are called on the main thread.
class LogHandler final : public Extends<LogHandler, engine::ILogHandler> {
 public:
  /// A listener of finished lines.
  using LogMessageDelegate = Delegate<void(engine::LogType logType, const std::string& message)>;

  static const TypeInfo& StaticType();
  static constexpr int32_t maxVisibleErrorLogLines = 5;
  static constexpr int32_t maxDebugLogLines = 20;

  /// Writes the start line to the stream and installs itself as the engine logger's handler, keeping the
  /// one it replaces to pass messages on to.
  LogHandler(Ref<ILogStream> logStream, bool enableDefaultLog);
  ~LogHandler() override;

  void LogFormat(engine::LogType logType, const Ref<Object>& context, std::string_view message) override;
  /// Passes the exception on; it is recorded when the engine reports it back as a log message.
  void LogException(const std::exception& exception, const Ref<Object>& context) override;

  /// The engine's log-message event: records messages of type Exception.
  void OnReceivedLog(const std::string& message, const std::string& stack, engine::LogType type);
  /// Builds an Exception line and records it.
  void HandleExceptionLog(std::string_view message, std::string_view stack);
  /// Writes the finished line to the file, keeps it in the rings and announces it.
  void RecordLog(engine::LogType logType, std::string content);

  /// Adds a text to the error ring only.
  void AddErrorLog(std::string log);
  int32_t errorLogCount() const;
  /// Appends the error ring's texts, oldest first; the list is not cleared.
  void GetErrorLogs(std::vector<std::string>& logs) const;
  /// Appends the latest lines, oldest first.
  void GetDebugLogs(std::vector<std::string>& logs) const;
  void ClearErrorLog();

  /// Kilobytes written to the native log file.
  float GetCurLogSize() const;
  void Flush();
  /// Puts the replaced handler back, writes the shutdown line and closes the stream.
  void Close();

  /// Listeners of finished lines, called on the main thread; any thread may add and remove them.
  void AddLogMessageListener(LogMessageDelegate listener);
  void RemoveLogMessageListener(const LogMessageDelegate& listener);

  /// When false, messages of type Log do not reach the engine's console; every other type does.
  bool EnableDefaultLog() const { return enableDefaultLog_.load(std::memory_order_relaxed); }
  void SetEnableDefaultLog(bool enable) { enableDefaultLog_.store(enable, std::memory_order_relaxed); }
  bool CanLogToSystem(engine::LogType logType) const;

  /// The native log file every line goes to; scripts may replace it while other threads log.
  Ref<ILogStream> LogStream() const;
  void SetLogStream(Ref<ILogStream> stream);

  /// "[Error]", "[Assert]", "[Warn]", "[Info]", "[Exception]", or the number in brackets.
  static std::string GetLogPrefix(engine::LogType type);
  /// The local date and time as "yyyy-MM-dd HH:mm:ss".
  static std::string GetNowTimeString();

 private:
  void AppendDataTime(std::string& line) const;
  void Announce(engine::LogType logType, const std::string& content);
  std::vector<LogMessageDelegate> Listeners() const;
  Ref<engine::ILogHandler> DefaultLogHandler() const;
  engine::Debug::LogListener ReceivedLogListener() {
    return engine::Debug::LogListener::Bind<&LogHandler::OnReceivedLog>(this);
  }

  mutable std::mutex locker_;  // guards the two rings
  std::atomic<bool> enableDefaultLog_;
  mutable std::mutex defaultMutex_;  // Close replaces the handler while other threads may be logging
  Ref<engine::ILogHandler> defaultLogHandler_;
  mutable std::mutex streamMutex_;
  Ref<ILogStream> logStream_;
  CircleQueue<std::string> latestErrorLogs_{maxVisibleErrorLogLines};
  CircleQueue<std::string> latestDebugLogs_{maxDebugLogLines};
  mutable std::mutex listenersMutex_;
  std::vector<LogMessageDelegate> listeners_;
  std::atomic<bool> hasListeners_{false};
  bool subscribed_ = false;
};

}  // namespace quillon
