#include "net/transport/NetServices.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <list>
#include <mutex>
#include <string>
#include <thread>

#include "base/Error.h"

namespace quillon::NetServices {
namespace {

/// One thread a job: blocking jobs then never wait behind each other. Ended threads are joined when the
/// next job starts, and all of them at quit.
class JobThreads {
 public:
  ~JobThreads() { WaitAll(); }

  void Run(Work job) {
    std::lock_guard lock(mutex_);
    JoinEnded();
    auto& entry = threads_.emplace_back();
    entry.thread = std::thread([this, &entry, job = std::move(job)] {
      RunGuarded(job);
      std::lock_guard lock(mutex_);
      entry.ended = true;
      changed_.notify_all();
    });
  }

  void WaitAll() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] {
      for (const auto& entry : threads_)
        if (!entry.ended) return false;
      return true;
    });
    JoinEnded();
  }

 private:
  struct Entry {
    std::thread thread;
    bool ended = false;
  };

  static void RunGuarded(const Work& job) {
    try {
      job();
    } catch (const std::exception& error) {
      Log(LogSeverity::Exception, DescribeException(error));
    }
  }

  void JoinEnded() {
    for (auto it = threads_.begin(); it != threads_.end();) {
      if (!it->ended) {
        ++it;
        continue;
      }
      it->thread.join();
      it = threads_.erase(it);
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::list<Entry> threads_;  // a list, so that a running thread's entry never moves
};

class MainThreadQueue {
 public:
  void Post(Work work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
  }

  size_t Drain() {
    std::deque<Work> taken;
    {
      std::lock_guard lock(mutex_);
      taken.swap(queue_);
    }
    for (auto& work : taken) work();
    return taken.size();
  }

 private:
  std::mutex mutex_;
  std::deque<Work> queue_;
};

const char* SeverityName(LogSeverity severity) {
  switch (severity) {
    case LogSeverity::Info:
      return "info";
    case LogSeverity::Warning:
      return "warning";
    case LogSeverity::Error:
      return "error";
    case LogSeverity::Exception:
      return "exception";
  }
  return "log";
}

struct State {
  std::mutex mutex;
  Routes routes;
  JobThreads jobs;
  MainThreadQueue mainThread;
};

State& TheState() {
  static State state;
  return state;
}

template <class Member>
Member RouteOf(Member Routes::*member) {
  auto& state = TheState();
  std::lock_guard lock(state.mutex);
  return state.routes.*member;
}

}  // namespace

void Install(Routes routes) {
  auto& state = TheState();
  std::lock_guard lock(state.mutex);
  state.routes = std::move(routes);
}

void RunJob(Work job) {
  if (auto route = RouteOf(&Routes::runJob)) return route(std::move(job));
  TheState().jobs.Run(std::move(job));
}

void PostToMainThread(Work work) {
  if (auto route = RouteOf(&Routes::postToMainThread)) return route(std::move(work));
  TheState().mainThread.Post(std::move(work));
}

void Log(LogSeverity severity, std::string_view text) {
  if (auto route = RouteOf(&Routes::log)) return route(severity, text);
  std::string line = std::string("[") + SeverityName(severity) + "] ";
  line.append(text).push_back('\n');
  std::fputs(line.c_str(), stderr);
}

void ReportException(const std::exception& error, std::string_view tag) {
  if (auto route = RouteOf(&Routes::reportException)) return route(error, tag);
  std::string line(tag);
  line.append(", ").append(DescribeException(error));
  Log(LogSeverity::Error, line);
}

size_t DrainMainThread() { return TheState().mainThread.Drain(); }

void WaitForJobs() { TheState().jobs.WaitAll(); }

}  // namespace quillon::NetServices
