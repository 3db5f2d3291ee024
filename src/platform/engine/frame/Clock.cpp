/*
 * Turns the length of each frame into game time, real time and a store of time owed to fixed
 * steps. BeginFrame adds the scaled, capped delta to that store, and NextFixedStep is then called
 * until it returns false, taking one step's worth each time. With the defaults, a frame of 0.5 s
 * adds 0.5 to real time but 1/3 to game time, which gives 16 steps and carries about 0.013 s over.
 */
#include "platform/engine/frame/Clock.h"

#include "base/Error.h"

namespace quillon::engine {

void Clock::BeginFrame(float unscaledDelta) {
  if (!(unscaledDelta >= 0.0f)) unscaledDelta = 0.0f;  // negative or NaN steps do not run time backwards
  ++frameCount_;
  realtime_ += static_cast<double>(unscaledDelta);
  float capped = unscaledDelta < maximumDeltaTime_ ? unscaledDelta : maximumDeltaTime_;
  unscaledDeltaTime_ = capped;
  unscaledTime_ += capped;
  deltaTime_ = capped * timeScale_;
  time_ += deltaTime_;
  fixedAccumulator_ += deltaTime_;
  inFixedStep_ = false;
}

bool Clock::NextFixedStep() {
  // A small tolerance keeps float rounding from dropping a step that is due (0.02 * 50 should be 50 steps).
  if (fixedAccumulator_ + fixedDeltaTime_ * 1e-4f < fixedDeltaTime_) {
    inFixedStep_ = false;
    return false;
  }
  fixedAccumulator_ -= fixedDeltaTime_;
  // A step let through by the tolerance can leave slightly less than zero, which must not count
  // against the next step.
  if (fixedAccumulator_ < 0.0f) fixedAccumulator_ = 0.0f;
  fixedTime_ += fixedDeltaTime_;
  inFixedStep_ = true;
  return true;
}

float Clock::RealtimeSinceStartup() const { return static_cast<float>(RealtimeSinceStartupAsDouble()); }

double Clock::RealtimeSinceStartupAsDouble() const {
  if (followRealClock_) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  return realtime_;
}

void Clock::SetFixedDeltaTime(float seconds) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(seconds > 0.0f)) throw ArgumentError("the fixed step must be longer than zero");
  fixedDeltaTime_ = seconds;
}

void Clock::SetTimeScale(float scale) {
  if (!(scale >= 0.0f)) throw ArgumentError("the time scale cannot be negative");
  timeScale_ = scale;
}

void Clock::SetMaximumDeltaTime(float seconds) {
  if (!(seconds > 0.0f)) throw ArgumentError("the maximum frame step must be longer than zero");
  maximumDeltaTime_ = seconds;
}

void Clock::FollowRealClock(bool follow) { followRealClock_ = follow; }

}  // namespace quillon::engine
