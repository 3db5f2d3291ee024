#pragma once
/// The services the transports and probes take from the layers around them: a pool for blocking work, the
/// hand-back to the main thread, the log and the failure report. Each is one replaceable function, so
/// that start-up can route them to the engine's pool, the main-thread queue and the log; until it does,
/// built-in forms serve: a thread per job, a queue drained by DrainMainThread, and standard error.

#include <cstddef>
#include <exception>
#include <functional>
#include <string_view>

#include "net/NetLog.h"

namespace quillon::NetServices {

using Work = std::function<void()>;

/// The routes start-up installs; an empty member keeps the built-in form of that service.
struct Routes {
  std::function<void(Work)> runJob;
  std::function<void(Work)> postToMainThread;
  std::function<void(LogSeverity, std::string_view)> log;
  std::function<void(const std::exception&, std::string_view)> reportException;
};

/// Replaces the routes; any thread, though normally once at start-up.
void Install(Routes routes);

/// Runs blocking work (name lookups, connects, probes) on a pool thread, so that it never starves other
/// work. Throws when no thread can take it.
void RunJob(Work job);
/// Hands work to the main thread; any thread. Work runs in the order posted.
void PostToMainThread(Work work);
/// Writes one log line; any thread.
void Log(LogSeverity severity, std::string_view text);
/// Records a failure under a tag: reported as an exception and logged as "{tag}, {exception}".
void ReportException(const std::exception& error, std::string_view tag);

/// Runs the work posted to the built-in main-thread queue so far, on the calling thread; work posted
/// meanwhile waits for the next call. Returns how many ran.
size_t DrainMainThread();
/// Waits until every job started on the built-in pool has ended.
void WaitForJobs();

}  // namespace quillon::NetServices
