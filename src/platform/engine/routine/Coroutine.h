#pragma once
/// A started routine: the handle that stops it, and a request that other routines can wait for.

#include "platform/engine/object/EngineObject.h"
#include "platform/engine/routine/Routine.h"

namespace quillon::engine {

/// Owned by the routine scheduler while it runs. Done once the routine has returned, failed or been
/// stopped. Main thread only.
class Coroutine final : public Extends<Coroutine, AsyncRequest> {
 public:
  static const TypeInfo& StaticType();
  ~Coroutine() override;

  bool IsDone() const override { return !handle_; }
  /// The behaviour the routine runs on; null once done.
  const Ref<EngineObject>& Owner() const { return owner_; }

 private:
  friend class RoutineScheduler;
  Coroutine(Ref<EngineObject> owner, Routine::Handle handle) : owner_(std::move(owner)), handle_(handle) {}
  /// Destroys the frame, unless it is running: then it is destroyed when it next suspends.
  void Finish();

  Ref<EngineObject> owner_;
  Routine::Handle handle_;
  bool running_ = false;
  bool stopRequested_ = false;
  int64_t waitFrame_ = 0;  // the frame in which the current wait began
  uint64_t waitPass_ = 0;  // the resume pass during which it began
};

}  // namespace quillon::engine
