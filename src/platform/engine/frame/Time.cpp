/*
 * Forwards free functions to the clock of the current engine loop. The reading functions share a
 * helper that accepts a missing loop and answers zero or false. The three setters go through
 * RunningClock instead, which throws InvalidOperationError without a loop, so a setting is never
 * silently lost.
 */
#include "platform/engine/frame/Time.h"

#include "platform/engine/frame/EngineLoop.h"

namespace quillon::engine::Time {

namespace {

template <class Read>
auto ReadClock(Read&& read) {
  // The pointer may be null here. The decltype below only names the call and does not evaluate it,
  // so null is not followed.
  EngineLoop* loop = EngineLoop::TryCurrent();
  using Result = decltype(read(loop->GetClock()));
  // Value initialisation gives 0 for numbers and false for flags. TimeScale therefore reads 0
  // without a loop, which matters to a caller that divides by it.
  return loop ? read(loop->GetClock()) : Result{};
}

Clock& RunningClock() { return EngineLoop::Current().GetClock(); }

}  // namespace

float DeltaTime() {
  return ReadClock([](const Clock& clock) { return clock.DeltaTime(); });
}
float UnscaledDeltaTime() {
  return ReadClock([](const Clock& clock) { return clock.UnscaledDeltaTime(); });
}
float FixedDeltaTime() {
  return ReadClock([](const Clock& clock) { return clock.FixedDeltaTime(); });
}
void SetFixedDeltaTime(float seconds) { RunningClock().SetFixedDeltaTime(seconds); }
float TimeSinceStart() {
  return ReadClock([](const Clock& clock) { return clock.Time(); });
}
float UnscaledTime() {
  return ReadClock([](const Clock& clock) { return clock.UnscaledTime(); });
}
float FixedTime() {
  return ReadClock([](const Clock& clock) { return clock.FixedTime(); });
}
float RealtimeSinceStartup() {
  return ReadClock([](const Clock& clock) { return clock.RealtimeSinceStartup(); });
}
double RealtimeSinceStartupAsDouble() {
  return ReadClock([](const Clock& clock) { return clock.RealtimeSinceStartupAsDouble(); });
}
int64_t FrameCount() {
  return ReadClock([](const Clock& clock) { return clock.FrameCount(); });
}
float TimeScale() {
  return ReadClock([](const Clock& clock) { return clock.TimeScale(); });
}
void SetTimeScale(float scale) { RunningClock().SetTimeScale(scale); }
float MaximumDeltaTime() {
  return ReadClock([](const Clock& clock) { return clock.MaximumDeltaTime(); });
}
void SetMaximumDeltaTime(float seconds) { RunningClock().SetMaximumDeltaTime(seconds); }
bool InFixedTimeStep() {
  return ReadClock([](const Clock& clock) { return clock.InFixedTimeStep(); });
}

}  // namespace quillon::engine::Time
