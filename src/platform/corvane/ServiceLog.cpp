/*
 * Passes one message through the overall level filter and then to the outputs that are switched
 * on, in the order callback, console, file, error report. The settings are separate atomics read
 * along the way, so a change made during a call may reach just the later outputs.
 */
#include "platform/corvane/ServiceLog.h"

#include <cstdio>
#include <string>

namespace quillon::corvane {

ServiceLog& ServiceLog::Instance() {
  static ServiceLog* const log = new ServiceLog();
  return *log;
}

void ServiceLog::Log(LogLevel level, std::string_view tag, std::string_view message, std::string_view stack) {
  const auto value = static_cast<int32_t>(level);
  if (!IsLogLevel(value) || value < level_.load()) return;

  // The outputs take C strings; the views may not end in a zero.
  const std::string tagText(tag);
  const std::string messageText(message);
  // Loaded once into a local, so clearing the delegate between test and call cannot cause a call
  // through null.
  if (CvLogDelegate delegate = delegate_.load()) delegate(value, tagText.c_str(), messageText.c_str());

  if (toConsole_.load() && value >= consoleLevel_.load()) {
    std::fprintf(stderr, "%s/%s: %s\n", kLogLevelNames[value].data(), tagText.c_str(), messageText.c_str());
  }
  if (toFile_.load()) {
    const std::string line = "[" + std::string(kLogLevelNames[value]) + "][" + tagText + "]" + messageText;
    defaultFile_.WriteLine(std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
  }
  CvErrorReportDelegate report = errorReport_.load();
  if (report != nullptr && value >= errorReportLevel_.load()) {
    report(tagText.c_str(), messageText.c_str(), std::string(stack).c_str());
  }
}

}  // namespace quillon::corvane
