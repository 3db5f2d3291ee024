#pragma once
/// The services the network code takes from the layers below, in the network code's own terms: the
/// shared pool for blocking work, the hand-back to the main thread, the engine log and the failure
/// report.

#include <exception>
#include <functional>
#include <string_view>

#include "net/NetLog.h"

namespace quillon::NetServices {

using Work = std::function<void()>;

/// Runs blocking work (name lookups, connects, probes) on the shared pool's lane for blocking jobs, so
/// that it never starves other work.
void RunJob(Work job);
/// Hands work to the main thread, where it runs in a following task pass; any thread. Work runs in the
/// order posted.
void PostToMainThread(Work work);
/// Writes one line to the engine log; any thread.
void Log(LogSeverity severity, std::string_view text);
/// Reports a failure under a tag to the failure report, which also logs it as an error; any thread.
void ReportException(const std::exception& error, std::string_view tag);

}  // namespace quillon::NetServices
