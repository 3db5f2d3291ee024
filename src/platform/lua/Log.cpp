/*
 * Sends each line to the host's sink, or to standard error while no sink is set.
 */
#include "platform/lua/Log.h"

#include <cstdio>
#include <string>

namespace quillon::lua {

namespace {
LogSink& Sink() {
  static LogSink sink;
  return sink;
}
}  // namespace

void SetLogSink(LogSink sink) { Sink() = std::move(sink); }

void Log(LogLevel level, std::string_view text) {
  if (Sink()) {
    Sink()(level, text);
    return;
  }
  // Indexed by the level's value, so the order must follow LogLevel: Warning is 1.
  static const char* const prefixes[] = {"[lua] ", "[lua][Warn] ", "[lua][Error] "};
  std::fprintf(stderr, "%s%.*s\n", prefixes[static_cast<int>(level)], static_cast<int>(text.size()),
               text.data());
}

}  // namespace quillon::lua
