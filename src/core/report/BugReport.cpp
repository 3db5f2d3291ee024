#include "core/report/BugReport.h"

#include <mutex>
#include <typeinfo>

#include "base/Error.h"
#include "platform/engine/log/Debug.h"

namespace quillon::BugReport {

namespace {
std::mutex& CollectorMutex() {
  static std::mutex mutex;
  return mutex;
}
Ref<IExceptionCollector>& CollectorSlot() {
  static Ref<IExceptionCollector> collector;
  return collector;
}

// Moves what follows the first newline of a script error's text to the front of the stack, joined to it
// as it stands: the traceback brings its own line ends.
void SplitScriptText(std::string& message, std::string& stack) {
  const size_t newline = message.find('\n');
  if (newline == std::string::npos) return;
  stack.insert(0, message, newline + 1);
  message.resize(newline);
}

struct Described {
  std::string name;
  std::string message;
  std::string stack;
};

Described Describe(const std::exception& exception) {
  Described described{typeid(exception).name(), {}, {}};
  if (const auto* error = dynamic_cast<const Error*>(&exception)) described.name = error->TypeName();
  ExtractStackInfo(exception, described.message, described.stack);
  return described;
}

template <class Setter>
void WithCollector(Setter&& setter) {
  if (Ref<IExceptionCollector> collector = Collector()) setter(*collector);
}
}  // namespace

void ExtractStackInfo(const std::exception& exception, std::string& reason, std::string& stack) {
  reason = exception.what();
  stack = ExtractStack(exception);
  const auto* error = dynamic_cast<const Error*>(&exception);
  if (error == nullptr || error->TypeName() != "LuaException") return;
  // A script error's stack always starts with its text: the traceback when the text has one, else the
  // whole text, which then also stays the reason.
  const size_t newline = reason.find('\n');
  if (newline != std::string::npos && newline > 0) {
    SplitScriptText(reason, stack);
  } else {
    stack.insert(0, reason);
  }
}

std::string ExtractStack(const std::exception& exception) {
  const auto* error = dynamic_cast<const Error*>(&exception);
  return error != nullptr ? error->Stack().ToString() : std::string();
}

void ReportError(std::string_view message) {
  if (Ref<IExceptionCollector> collector = Collector()) {
    collector->Collect("Error", std::string(message), StackTrace::Capture().ToString());
  }
  engine::Debug::LogError(std::string(message));
}

void SetUserName(const std::string& name) {
  WithCollector([&](IExceptionCollector& collector) { collector.SetUserName(name); });
}
void SetUserID(const std::string& id) {
  WithCollector([&](IExceptionCollector& collector) { collector.SetUserID(id); });
}
void SetReportInterval(int32_t seconds) {
  WithCollector([&](IExceptionCollector& collector) { collector.SetReportInterval(seconds); });
}
void SetUrl(const std::string& url) {
  WithCollector([&](IExceptionCollector& collector) {
    engine::Debug::Log("set report url to: " + url);
    collector.SetUrl(url);
  });
}
void SetCompress(bool compress) {
  WithCollector([&](IExceptionCollector& collector) { collector.SetCompress(compress); });
}
void SetMaxMessageLength(int32_t length) {
  WithCollector([&](IExceptionCollector& collector) { collector.SetMaxMessageLength(length); });
}

void SetCollector(Ref<IExceptionCollector> collector) {
  std::lock_guard lock(CollectorMutex());
  CollectorSlot() = std::move(collector);
}

Ref<IExceptionCollector> Collector() {
  std::lock_guard lock(CollectorMutex());
  return CollectorSlot();
}

void ReportException(const std::exception& exception, std::string_view message) {
  if (Ref<IExceptionCollector> collector = Collector()) {
    Described described = Describe(exception);
    std::string text =
        message.empty() ? std::move(described.message) : std::string(message) + "***" + described.message;
    collector->Collect(std::move(described.name), std::move(text), std::move(described.stack));
  }
  engine::Debug::LogError(std::string(message) + ", " + DescribeException(exception));
}

void ReportException(std::string_view name, std::string_view message, std::string_view stack) {
  if (Ref<IExceptionCollector> collector = Collector()) {
    std::string text(message);
    std::string trace(stack);
    if (text.starts_with("LuaException")) SplitScriptText(text, trace);
    collector->Collect(std::string(name), std::move(text), std::move(trace));
  }
  engine::Debug::LogError(std::string(name) + ", " + std::string(message) + ", \n" + std::string(stack));
}

}  // namespace quillon::BugReport
