/*
 * Formats engine log messages into lines and sends each line to the stream, the in-memory rings
 * and the listeners. Ordinary messages enter through LogFormat; exceptions are only passed on
 * there and come back through the engine's threaded message event, and both ways meet in
 * RecordLog. Separate mutexes guard the rings, the stream, the replaced handler and the listeners,
 * and references are copied out under their lock and used after it is released. Construction
 * installs the handler, and Close undoes that before it closes the stream.
 */
#include "core/log/LogHandler.h"

#include <algorithm>

#include "base/Text.h"
#include "core/loop/GameLoop.h"
#include "core/time/TimeTool.h"

namespace quillon {

using engine::LogType;

const TypeInfo& LogHandler::StaticType() {
  static const TypeInfo type = ClassBuilder<LogHandler, engine::ILogHandler>("Quillon.LogHandler").Build();
  return type;
}

LogHandler::LogHandler(Ref<ILogStream> logStream, bool enableDefaultLog)
    : enableDefaultLog_(enableDefaultLog),
      defaultLogHandler_(engine::Debug::LogHandler()),
      logStream_(std::move(logStream)) {
  if (logStream_) logStream_->WriteLine("Log system start at: " + GetNowTimeString());
  engine::Debug::SetLogHandler(RefTo(this));
  // The threaded event, so that exceptions of pool threads reach the file too, once each. Escaped
  // exceptions are logged by the engine through this handler, so they need no listener of their own.
  engine::Debug::AddThreadedMessageListener(ReceivedLogListener());
  subscribed_ = true;
}

LogHandler::~LogHandler() = default;

std::string LogHandler::GetLogPrefix(LogType type) {
  switch (type) {
    case LogType::Error:
      return "[Error]";
    case LogType::Assert:
      return "[Assert]";
    case LogType::Warning:
      return "[Warn]";
    case LogType::Log:
      return "[Info]";
    case LogType::Exception:
      return "[Exception]";
  }
  // Reached for a value outside the named types: 7 gives "[7]".
  return Format("[{0}]", static_cast<int32_t>(type));
}

std::string LogHandler::GetNowTimeString() { return TimeTool::GetLocalNow().ToText("yyyy-MM-dd HH:mm:ss"); }

void LogHandler::AppendDataTime(std::string& line) const {
  const DateTime now = TimeTool::GetLocalNow();
  // At 09:05:03 and 7 milliseconds this adds "[9:5:3-7]".
  line += Format("[{0}:{1}:{2}-{3}]", now.Hour(), now.Minute(), now.Second(), now.Millisecond());
}

bool LogHandler::CanLogToSystem(LogType logType) const {
  return logType != LogType::Log || EnableDefaultLog();
}

// A warning "low" becomes "[Warn][9:5:3-7]low" in the file, with no space between the parts.
void LogHandler::LogFormat(LogType logType, const Ref<Object>& context, std::string_view message) {
  std::string line = GetLogPrefix(logType);
  AppendDataTime(line);
  line += message;
  if (logType == LogType::Error || logType == LogType::Assert) {
    line += "\n<stack>\n";
    try {
      line += engine::Debug::CurrentStackTrace();
    } catch (const std::exception&) {
      // The line goes out without its stack.
    }
  }
  RecordLog(logType, std::move(line));
  // The console switch is checked after recording, so a suppressed message still reaches the file
  // and the rings.
  if (!CanLogToSystem(logType)) return;
  // The original message is passed on, not the line with prefix and time. After Close there is no
  // handler here and the message stops.
  if (Ref<engine::ILogHandler> passOn = DefaultLogHandler()) passOn->LogFormat(logType, context, message);
}

void LogHandler::LogException(const std::exception& exception, const Ref<Object>& context) {
  // Nothing is recorded at this point; doing so would put the exception in the file a second time
  // when OnReceivedLog gets it.
  if (Ref<engine::ILogHandler> passOn = DefaultLogHandler()) passOn->LogException(exception, context);
}

// The returned reference keeps the handler alive for the caller even if Close drops it meanwhile.
Ref<engine::ILogHandler> LogHandler::DefaultLogHandler() const {
  std::lock_guard lock(defaultMutex_);
  return defaultLogHandler_;
}

void LogHandler::OnReceivedLog(const std::string& message, const std::string& stack, LogType type) {
  if (type != LogType::Exception) return;  // the others were recorded by LogFormat already
  try {
    HandleExceptionLog(message, stack);
  } catch (const std::exception& failure) {
    // The failure goes straight to the error ring instead of being logged, which would start new
    // logging from inside the log event.
    AddErrorLog(failure.what());
  }
}

void LogHandler::HandleExceptionLog(std::string_view message, std::string_view stack) {
  std::string line = GetLogPrefix(LogType::Exception);
  AppendDataTime(line);
  line += message;
  if (!stack.empty()) {
    line += "\n<stack>\n";
    line += stack;
  }
  RecordLog(LogType::Exception, std::move(line));
}

void LogHandler::RecordLog(LogType logType, std::string content) {
  // Written before locker_ is taken, so readers of the rings do not wait for the file. Two threads
  // logging at once may therefore appear in a different order in the file and in the rings.
  if (Ref<ILogStream> stream = LogStream()) stream->WriteLine(content);
  {
    std::lock_guard lock(locker_);
    latestDebugLogs_.PushBack(content);
    // Errors go into both rings, so a burst of ordinary lines cannot push them out of the error
    // ring.
    if (logType == LogType::Error || logType == LogType::Assert || logType == LogType::Exception) {
      latestErrorLogs_.PushBack(content);
    }
  }
  // Spares a main-thread job per line while nobody listens.
  if (hasListeners_.load(std::memory_order_acquire)) Announce(logType, content);
}

void LogHandler::Announce(LogType logType, const std::string& content) {
  // The job holds the handler and its own copy of the text. Listeners are looked up when it runs,
  // so one added in between still gets the line; the loop walks a copy, so a listener may add or
  // remove listeners.
  GameLoop::SRunInMainThread([self = RefTo(this), logType, content] {
    for (const LogMessageDelegate& listener : self->Listeners()) listener(logType, content);
  });
}

Ref<ILogStream> LogHandler::LogStream() const {
  std::lock_guard lock(streamMutex_);
  return logStream_;
}

// The replaced stream is released here, not closed or flushed.
void LogHandler::SetLogStream(Ref<ILogStream> stream) {
  std::lock_guard lock(streamMutex_);
  logStream_ = std::move(stream);
}

void LogHandler::AddErrorLog(std::string log) {
  std::lock_guard lock(locker_);
  latestErrorLogs_.PushBack(std::move(log));
}

int32_t LogHandler::errorLogCount() const {
  std::lock_guard lock(locker_);
  return latestErrorLogs_.Count();
}

void LogHandler::GetErrorLogs(std::vector<std::string>& logs) const {
  std::lock_guard lock(locker_);
  latestErrorLogs_.ToList(logs);
}

void LogHandler::GetDebugLogs(std::vector<std::string>& logs) const {
  std::lock_guard lock(locker_);
  latestDebugLogs_.ToList(logs);
}

void LogHandler::ClearErrorLog() {
  std::lock_guard lock(locker_);
  latestErrorLogs_.Clear();
}

float LogHandler::GetCurLogSize() const {
  Ref<ILogStream> stream = LogStream();
  // 2560 bytes give 2.5; without a stream the size is 0.
  return stream ? static_cast<float>(stream->Tell()) / 1024.0f : 0.0f;
}

void LogHandler::Flush() {
  if (Ref<ILogStream> stream = LogStream()) stream->Flush();
}

// A second call is harmless to the engine's settings: the flag and the emptied handler skip the
// first two steps, and a closed stream ignores further writes.
void LogHandler::Close() {
  if (subscribed_) {
    engine::Debug::RemoveThreadedMessageListener(ReceivedLogListener());
    subscribed_ = false;
  }
  Ref<engine::ILogHandler> previous;
  {
    std::lock_guard lock(defaultMutex_);
    previous = std::move(defaultLogHandler_);
    defaultLogHandler_ = nullptr;
  }
  // Called after the lock is released, so the engine does not run under defaultMutex_.
  if (previous) engine::Debug::SetLogHandler(std::move(previous));
  Ref<ILogStream> stream = LogStream();
  if (!stream) return;
  stream->WriteLine("Log system shutdown at: " + GetNowTimeString());
  stream->Close();
}

void LogHandler::AddLogMessageListener(LogMessageDelegate listener) {
  std::lock_guard lock(listenersMutex_);
  listeners_.push_back(std::move(listener));
  hasListeners_.store(true, std::memory_order_release);
}

void LogHandler::RemoveLogMessageListener(const LogMessageDelegate& listener) {
  std::lock_guard lock(listenersMutex_);
  auto found = std::find(listeners_.rbegin(), listeners_.rend(), listener);
  // The search runs backwards, so the latest equal listener goes: [A, B, A] without A becomes [A,
  // B]. base() points one element past the match, hence the std::next.
  if (found != listeners_.rend()) listeners_.erase(std::next(found).base());
  hasListeners_.store(!listeners_.empty(), std::memory_order_release);
}

std::vector<LogHandler::LogMessageDelegate> LogHandler::Listeners() const {
  std::lock_guard lock(listenersMutex_);
  return listeners_;
}

}  // namespace quillon
