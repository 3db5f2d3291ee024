/*
 * Forwards the network code's requests to the thread pool, the main-thread task queue, the engine
 * log and the bug report, so callers depend on this one header.
 */
#include "net/transport/NetServices.h"

#include "core/report/BugReport.h"
#include "core/tasks/AsyncTaskManager.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/threading/ThreadPool.h"

namespace quillon::NetServices {

void RunJob(Work job) { engine::ThreadPool::Shared().RunBlocking(std::move(job)); }

void PostToMainThread(Work work) { AsyncTaskManager::RunInMainThread(std::move(work)); }

void Log(LogSeverity severity, std::string_view text) {
  // There is no default case: a value outside these four severities writes nothing.
  switch (severity) {
    case LogSeverity::Info:
      return engine::Debug::Log(text);
    case LogSeverity::Warning:
      return engine::Debug::LogWarning(text);
    case LogSeverity::Error:
      return engine::Debug::LogError(text);
    case LogSeverity::Exception:
      // Exceptions go through the call that takes an explicit log type.
      return engine::Debug::LogMessageOfType(engine::LogType::Exception, text);
  }
}

void ReportException(const std::exception& error, std::string_view tag) {
  BugReport::ReportException(error, tag);
}

}  // namespace quillon::NetServices
