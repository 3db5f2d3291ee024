/*
 * Sends each message to the installed handler, or to standard error when none is set. The handler
 * lives in one function-local static that both functions reach through Handler.
 */
#include "data/DataLog.h"

#include <cstdio>
#include <string>
#include <utility>

namespace quillon {

namespace {
std::function<void(DataLogLevel, std::string_view)>& Handler() {
  static std::function<void(DataLogLevel, std::string_view)> handler;
  return handler;
}
}  // namespace

void DataLog(DataLogLevel level, std::string_view message) {
  if (const auto& handler = Handler()) {
    handler(level, message);
    return;
  }
  const char* prefix = level == DataLogLevel::Warning ? "[Warn]" : "[Error]";
  // The precision bounds the print, since a string_view need not end in a zero byte.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

void SetDataLogHandler(std::function<void(DataLogLevel, std::string_view)> handler) {
  Handler() = std::move(handler);
}

}  // namespace quillon
