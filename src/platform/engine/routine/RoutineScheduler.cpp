/*
 * Steps coroutines from one wait to the next. Start runs a routine to its first wait, Run turns a
 * timed wait into a deadline and stamps the wait with frame and pass, and Resume walks the list,
 * asks IsDue and runs the routines that are ready. A finished routine stays in the list until no
 * pass is walking it, so indexes and order hold during a pass.
 */
#include "platform/engine/routine/RoutineScheduler.h"

#include "platform/engine/log/Debug.h"

namespace quillon::engine {

const TypeInfo& AsyncRequest::StaticType() {
  static const TypeInfo type = ClassBuilder<AsyncRequest, Object>("Engine.AsyncRequest").Build();
  return type;
}

const TypeInfo& Coroutine::StaticType() {
  static const TypeInfo type = ClassBuilder<Coroutine, AsyncRequest>("Engine.Coroutine").Build();
  return type;
}

Coroutine::~Coroutine() {
  if (handle_) handle_.destroy();
}

void Coroutine::Finish() {
  if (running_) {
    stopRequested_ = true;
    return;
  }
  // The handle is cleared before the frame is destroyed, so code run by the frame's own locals
  // already finds the routine done, and a second call destroys nothing.
  if (handle_) std::exchange(handle_, nullptr).destroy();
  owner_ = nullptr;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& routine : routines_) routine->Finish();
}

Ref<Coroutine> RoutineScheduler::Start(const Ref<EngineObject>& owner, Routine routine,
                                       const FrameStamp& now) {
  if (!routine) return nullptr;
  Ref<Coroutine> started(new Coroutine(owner, routine.Release()));
  routines_.push_back(started);
  Run(*started, now);
  return started->IsDone() ? nullptr : started;
}

void RoutineScheduler::Stop(const Ref<Coroutine>& routine) {
  if (routine.Get() != nullptr) routine.Get()->Finish();
}

void RoutineScheduler::StopAll(const EngineObject& owner) {
  for (auto& routine : routines_) {
    if (routine->owner_.Get() == &owner) routine->Finish();
  }
}

size_t RoutineScheduler::Count() const {
  size_t running = 0;
  for (const auto& routine : routines_) running += routine->IsDone() ? 0 : 1;
  return running;
}

void RoutineScheduler::Resume(ResumePoint point, const FrameStamp& now) {
  ++pass_;
  ++walking_;
  // Routines started during the pass already ran to their first wait; they are not looked at again.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    // The copy holds the routine while it runs, since a routine that starts another can make the
    // vector reallocate.
    Ref<Coroutine> routine = routines_[i];
    if (!routine->IsDone() && IsDue(*routine, point, now)) Run(*routine, now);
  }
  --walking_;
  DropFinished();
}

bool RoutineScheduler::IsDue(const Coroutine& routine, ResumePoint point, const FrameStamp& now) const {
  const RoutineWait& wait = routine.handle_.promise().wait;
  // Timed, request and next-frame waits compare frames. Fixed-step and end-of-frame waits compare
  // passes, so one begun after this frame's update can still end in the same frame, but not in the
  // pass that began it.
  const bool laterFrame = now.frame > routine.waitFrame_;
  const bool laterPass = pass_ > routine.waitPass_;
  switch (wait.kind) {
    case RoutineWait::Kind::NextFrame:
      return point == ResumePoint::AfterUpdate && laterFrame;
    case RoutineWait::Kind::Seconds:
      return point == ResumePoint::AfterUpdate && laterFrame && now.time >= wait.seconds;
    case RoutineWait::Kind::SecondsRealtime:
      return point == ResumePoint::AfterUpdate && laterFrame && now.realtime >= wait.seconds;
    case RoutineWait::Kind::Request:
      return point == ResumePoint::AfterUpdate && laterFrame && (!wait.request || wait.request->IsDone());
    case RoutineWait::Kind::FixedUpdate:
      return point == ResumePoint::AfterFixedStep && laterPass;
    case RoutineWait::Kind::EndOfFrame:
      return point == ResumePoint::EndOfFrame && laterPass;
  }
  return false;
}

void RoutineScheduler::Run(Coroutine& routine, const FrameStamp& now) {
  Ref<Coroutine> keep(&routine);
  routine.running_ = true;
  routine.handle_.resume();
  routine.running_ = false;
  // The promise lives in the coroutine frame, so it must not be touched once Finish has destroyed
  // that frame.
  auto& promise = routine.handle_.promise();
  if (promise.error) {
    try {
      std::rethrow_exception(std::exchange(promise.error, nullptr));
    } catch (const std::exception& error) {
      Debug::LogException(error, routine.owner_);
    } catch (...) {
      // Not ours to swallow (a script runtime's own unwinding, say): let it travel on after cleaning up.
      routine.Finish();
      throw;
    }
  }
  // A stop asked for while the routine ran only set the flag; with running_ false again, Finish
  // can now destroy the frame.
  if (routine.stopRequested_ || routine.handle_.done()) {
    routine.Finish();
    return;
  }
  RoutineWait& wait = promise.wait;
  // A wait of 0.5 seconds begun at time 2 becomes the deadline 2.5, which IsDue compares with the
  // clock.
  if (wait.kind == RoutineWait::Kind::Seconds) wait.seconds += now.time;
  if (wait.kind == RoutineWait::Kind::SecondsRealtime) wait.seconds += now.realtime;
  routine.waitFrame_ = now.frame;
  routine.waitPass_ = pass_;
}

void RoutineScheduler::DropFinished() {
  if (walking_ > 0) return;
  std::erase_if(routines_, [](const Ref<Coroutine>& routine) { return routine->IsDone(); });
}

}  // namespace quillon::engine
