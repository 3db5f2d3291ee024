#pragma once
/// The engine's clock: frame time, scaled game time, fixed steps and real time, all in float seconds.

#include <chrono>
#include <cstdint>

namespace quillon::engine {

/// Paced by the frames it is stepped with, so a headless run is deterministic; real time may instead
/// follow the machine's steady clock (the desktop player does this). Main thread only.
class Clock {
 public:
  /// Begins a frame that lasted `unscaledDelta` real seconds. The delta is capped at MaximumDeltaTime
  /// (for game time; real time keeps the whole delta) and scaled by TimeScale.
  void BeginFrame(float unscaledDelta);
  /// Whether another fixed step is due in this frame; if so, advances fixed time by one step.
  bool NextFixedStep();
  /// Leaves fixed-step mode, so that DeltaTime reads the frame delta again.
  void EndFixedSteps() { inFixedStep_ = false; }

  /// The frame delta, scaled; inside a fixed step, the fixed delta.
  float DeltaTime() const noexcept { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float UnscaledDeltaTime() const noexcept { return unscaledDeltaTime_; }
  /// Scaled seconds since the first frame; inside a fixed step, the fixed time.
  float Time() const noexcept { return inFixedStep_ ? fixedTime_ : time_; }
  float UnscaledTime() const noexcept { return unscaledTime_; }
  float FixedTime() const noexcept { return fixedTime_; }
  /// Real seconds since start-up: the stepped total, or the steady clock when following it.
  float RealtimeSinceStartup() const;
  /// The same in double precision, for stopwatches that must keep milliseconds over long runs.
  double RealtimeSinceStartupAsDouble() const;
  int64_t FrameCount() const noexcept { return frameCount_; }
  bool InFixedTimeStep() const noexcept { return inFixedStep_; }

  float FixedDeltaTime() const noexcept { return fixedDeltaTime_; }
  /// Seconds per fixed step, 0.02 by default; values not above zero are refused.
  void SetFixedDeltaTime(float seconds);
  float TimeScale() const noexcept { return timeScale_; }
  /// 1 is real speed, 0 stops game time; negative values are refused.
  void SetTimeScale(float scale);
  /// The longest game-time step a frame may take, 1/3 s by default, which bounds the fixed steps a slow
  /// frame catches up with.
  float MaximumDeltaTime() const noexcept { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(float seconds);
  /// Real time from the steady clock rather than the stepped frames.
  void FollowRealClock(bool follow);

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float time_ = 0;
  float unscaledTime_ = 0;
  float fixedTime_ = 0;
  float fixedAccumulator_ = 0;
  double realtime_ = 0;  // summed in double so that a long run keeps float precision at the end
  int64_t frameCount_ = 0;
  float fixedDeltaTime_ = 0.02f;
  float timeScale_ = 1;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  bool inFixedStep_ = false;
  bool followRealClock_ = false;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace quillon::engine
