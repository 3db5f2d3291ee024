#pragma once
/// The base of every stage of an update run.

#include <atomic>
#include <cstdint>
#include <functional>

#include "base/TypeInfo.h"

namespace quillon {

class HotUpdater;

/// A stage starts once, does its heavy work on a pool thread, and finishes by telling its updater. Every
/// late result first asks IsRunning, so a stopped run ignores what arrives after it. Main thread.
class StageBase : public Extends<StageBase, Object> {
 public:
  static const TypeInfo& StaticType();

  /// Only stores the updater.
  void Init(HotUpdater* owner) { updater = owner; }
  /// False, doing nothing, when already running.
  virtual bool Start();
  virtual void OnStart() {}
  virtual void Stop();
  virtual void OnStop() {}
  bool IsRunning() const { return isRunning; }

  /// The updater is a process-wide singleton that outlives its stages.
  HotUpdater* updater = nullptr;
  /// Read by the stage's pool job too.
  std::atomic<bool> isRunning{false};

 protected:
  /// Runs `work` on a pool thread and `then` on the main thread, each only while this stage runs; the
  /// stage is kept alive until both ended.
  void RunInBackground(std::function<void()> work, std::function<void()> then);
  /// Tells the updater that this stage is done.
  void Finish();
  /// Adds or removes the per-frame report of ProgressDone / ProgressTotal in the Update queue.
  void WatchProgress(bool watch);
  virtual int32_t ProgressDone() const { return 0; }
  virtual int32_t ProgressTotal() const { return 0; }

 private:
  void OnFrame(float deltaTime);
  bool watching_ = false;
};

}  // namespace quillon
