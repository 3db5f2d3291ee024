/*
 * Turns a logged message or exception into one LogMessage, with its stack captured on the calling
 * thread, then prints it and hands the same entry to Debug::PublishMessage. The context object is
 * ignored.
 */
#include "platform/engine/log/DefaultLogHandler.h"

#include <cstdio>
#include <mutex>

#include "base/Error.h"
#include "platform/engine/log/Debug.h"

namespace quillon::engine {

namespace {

// Shared by stdout and stderr, so a message, its newline and its stack stay together when several
// threads log.
std::mutex printMutex;

void Print(const LogMessage& message) {
  std::FILE* stream = message.type == LogType::Log ? stdout : stderr;
  std::lock_guard lock(printMutex);
  std::fwrite(message.text.data(), 1, message.text.size(), stream);
  std::fputc('\n', stream);
  if (message.type != LogType::Log && !message.stackTrace.empty()) {
    std::fwrite(message.stackTrace.data(), 1, message.stackTrace.size(), stream);
    std::fputc('\n', stream);
  }
  std::fflush(stream);
}

// "Type: message" without the stack, which travels separately.
std::string HeadlineOf(const std::exception& error) {
  if (auto* own = dynamic_cast<const Error*>(&error)) return own->TypeName() + ": " + own->Message();
  return std::string("Exception: ") + error.what();
}

// An Error brings its own stack, returned under any switch but None; other exceptions get the
// stack of the logging call.
std::string StackOf(const std::exception& error) {
  if (auto* own = dynamic_cast<const Error*>(&error)) {
    if (Debug::GetStackTraceLogType(LogType::Exception) != StackTraceLogType::None)
      return own->Stack().ToString();
    return {};
  }
  return Debug::StackTraceFor(LogType::Exception);
}

}  // namespace

void DefaultLogHandler::LogFormat(LogType type, const Ref<Object>&, std::string_view message) {
  LogMessage entry{std::string(message), Debug::StackTraceFor(type), type};
  Print(entry);
  // Runs after Print has released printMutex, so a listener that logs can enter Print again
  // without deadlock.
  Debug::PublishMessage(entry);
}

void DefaultLogHandler::LogException(const std::exception& error, const Ref<Object>&) {
  LogMessage entry{HeadlineOf(error), StackOf(error), LogType::Exception};
  Print(entry);
  Debug::PublishMessage(entry);
}

}  // namespace quillon::engine
