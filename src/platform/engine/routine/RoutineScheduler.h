#pragma once
/// Runs the routines of one world: starts them, resumes them at the frame's resume points and stops them.

#include <cstdint>
#include <vector>

#include "platform/engine/routine/Coroutine.h"

namespace quillon::engine {

/// The clock readings a resume pass compares waits against.
struct FrameStamp {
  int64_t frame = 0;
  float time = 0;      ///< scaled seconds
  float realtime = 0;  ///< real seconds since start-up
};

/// The points in a frame at which suspended routines resume.
enum class ResumePoint : uint8_t { AfterUpdate, AfterFixedStep, EndOfFrame };

/// Routines resume in the order they were started. Main thread only.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  /// Runs the routine at once up to its first wait; null when it finished without waiting.
  Ref<Coroutine> Start(const Ref<EngineObject>& owner, Routine routine, const FrameStamp& now);
  /// Stops one routine; a routine may stop itself. Stopping a finished one does nothing.
  void Stop(const Ref<Coroutine>& routine);
  /// Stops every routine of one owner.
  void StopAll(const EngineObject& owner);
  /// Resumes the routines whose wait ends at this point.
  void Resume(ResumePoint point, const FrameStamp& now);
  /// Routines still running.
  size_t Count() const;

 private:
  void Run(Coroutine& routine, const FrameStamp& now);
  bool IsDue(const Coroutine& routine, ResumePoint point, const FrameStamp& now) const;
  void DropFinished();

  std::vector<Ref<Coroutine>> routines_;
  uint64_t pass_ = 0;
  int walking_ = 0;
};

}  // namespace quillon::engine
