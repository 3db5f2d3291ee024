/*
 * Steps one animation through delay, loops and end. Step uses up the delay, begins the tween once
 * through EnsureBegun, carries position_ over the loop ends the time covers and lets ApplyPosition
 * hand an eased progress to the subclass's Apply. Goto, Rewind and Complete set position_ and
 * completedLoops_ directly, with EnterLoop bringing incremental values in line. Running out and
 * being completed both end in Finish, while Kill is final and drops the callbacks and the target.
 * Callbacks run in the middle of these methods and may kill the tween, so killed_ is often tested
 * again after a call.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "platform/tween/TweenManager.h"

namespace quillon::tween {

const TypeInfo& Tween::StaticType() {
  static const TypeInfo type = ClassBuilder<Tween, Object>("Glide.Tween")
                                   .Method("Play", &Tween::Play)
                                   .Method("Pause", &Tween::Pause)
                                   .Method("Restart", &Tween::Restart)
                                   .Method("Rewind", &Tween::Rewind)
                                   .Method("Complete", &Tween::Complete)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<LoopType>) {
  static const TypeInfo type = EnumBuilder<LoopType>("Glide.LoopType")
                                   .Value("Restart", LoopType::Restart)
                                   .Value("Yoyo", LoopType::Yoyo)
                                   .Value("Incremental", LoopType::Incremental)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<UpdateType>) {
  static const TypeInfo type = EnumBuilder<UpdateType>("Glide.UpdateType")
                                   .Value("Normal", UpdateType::Normal)
                                   .Value("Late", UpdateType::Late)
                                   .Value("Fixed", UpdateType::Fixed)
                                   .Value("Manual", UpdateType::Manual)
                                   .Build();
  return type;
}

// A negative, zero or non-finite duration becomes 0, which later code treats as a tween that is at
// its end at once.
Tween::Tween(float duration) : duration_(std::isfinite(duration) && duration > 0 ? duration : 0.0f) {}

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
  // Once the tween has begun, a new delay is only stored; Rewind loads it into delayLeft_ for the
  // next run.
  if (!begun_) delayLeft_ = delay_;
  return *this;
}

Tween& Tween::SetLoops(int32_t loops, LoopType type) {
  // Any negative count becomes -1, the endless mark tested as loops_ < 0, and 0 becomes 1, so
  // there is at least one loop to finish.
  loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  relative_ = relative;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return *this;
}

Tween& Tween::SetUpdate(UpdateType type, bool ignoreTimeScale) {
  updateType_ = type;
  ignoreTimeScale_ = ignoreTimeScale;
  return *this;
}

Tween& Tween::SetTarget(const Ref<Object>& target) {
  target_ = target;
  // Remembers that a target was given, so that TargetGone can tell a tween whose target has since
  // gone from one that never had any.
  hasTarget_ = target.Get() != nullptr;
  return *this;
}

Tween& Tween::OnComplete(Callback callback) {
  onComplete_ = std::move(callback);
  return *this;
}
Tween& Tween::OnRewind(Callback callback) {
  onRewind_ = std::move(callback);
  return *this;
}
Tween& Tween::OnStart(Callback callback) {
  onStart_ = std::move(callback);
  return *this;
}
Tween& Tween::OnPlay(Callback callback) {
  onPlay_ = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(Callback callback) {
  onUpdate_ = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(Callback callback) {
  onStepComplete_ = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(Callback callback) {
  onKill_ = std::move(callback);
  return *this;
}

void Tween::Play() {
  if (killed_ || playing_ || complete_) return;
  playing_ = true;
  // Before the tween has begun, the play callback is left to EnsureBegun, which fires it after the
  // start callback.
  if (begun_) Fire(onPlay_);
}

void Tween::Pause() {
  if (!killed_) playing_ = false;
}

void Tween::TogglePause() { playing_ ? Pause() : Play(); }

void Tween::Restart() {
  if (killed_) return;
  // Rewind must come first: it clears playing_ and complete_, either of which would make Play
  // return without doing anything.
  Rewind();
  Play();
}

void Tween::Rewind() {
  if (killed_) return;
  // Worked out before the fields are reset, so the rewind callback fires only when the tween had
  // really left its start.
  bool wasAway = begun_ && (position_ > 0 || completedLoops_ > 0 || complete_);
  position_ = 0;
  complete_ = false;
  playing_ = false;
  delayLeft_ = delay_;
  EnterLoop(0);
  // Before Begin has run no start value has been read, so there is nothing to put back.
  if (begun_) ApplyPosition();
  if (wasAway) Fire(onRewind_);
}

void Tween::Complete() {
  if (killed_ || complete_) return;
  EnsureBegun();
  if (killed_ || loops_ < 0) return;  // an endless tween has no end to go to
  // Loops count from 0, so with 4 loops the last is loop 3. Incremental values are moved there
  // first; completedLoops_ then becomes 4, as Finish expects.
  EnterLoop(loops_ - 1);
  completedLoops_ = loops_;
  position_ = duration_;
  Finish();
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete) Complete();
  if (killed_) return;  // the completion itself may have killed it
  // Set before the callback runs, so a Kill from inside it returns at once and the kill callback
  // fires a single time.
  killed_ = true;
  playing_ = false;
  Ref<Tween> keep = RefTo(this);  // the kill callback may drop the last outside reference
  Fire(onKill_);
  Release();
  // Emptying the callbacks lets go of whatever they hold, and makes a later Fire on this dead
  // tween do nothing.
  onComplete_ = onRewind_ = onStart_ = onPlay_ = onUpdate_ = onStepComplete_ = onKill_ = nullptr;
  target_ = nullptr;
}

void Tween::Goto(float seconds, bool andPlay) {
  if (killed_) return;
  Ref<Tween> keep = RefTo(this);  // callbacks may kill the tween and drop every other reference
  EnsureBegun();
  if (killed_) return;
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  delayLeft_ = 0;
  // Cleared before the jump, because Complete returns early on a tween already marked complete.
  complete_ = false;
  // A tween without length is at its end at once, as stepping it would be.
  const double loopsIn =
      duration_ > 0 ? std::floor(static_cast<double>(seconds) / duration_) : std::max(loops_, 0);
  // With a duration of 2 and 4 loops, 5 seconds gives loop 2 at position 1, while 8 seconds gives
  // loop 4, which is past the last, and completes.
  if (loops_ >= 0 && loopsIn >= loops_) {
    Complete();
    return;
  }
  EnterLoop(SaturatingCast<int32_t>(loopsIn));
  position_ = static_cast<float>(static_cast<double>(seconds) - loopsIn * duration_);
  ApplyPosition();
  if (killed_) return;
  Fire(onUpdate_);
  if (killed_) return;
  if (andPlay) {
    Play();
  } else {
    Pause();
  }
}

void Tween::EnterLoop(int32_t loop) {
  completedLoops_ = loop;
  if (loopType_ != LoopType::Incremental) return;
  // Incremental values are rebuilt from the first loop, so jumps backwards work as well as
  // forwards. With values 0 to 10, loop 2 advances twice and runs from 20 to 30. The cost grows
  // with the loop number.
  BackToFirstLoop();
  for (int32_t i = 0; i < loop; ++i) Advance();
}

void Tween::Step(float seconds) {
  if (killed_ || complete_) return;
  if (TargetGone()) {
    Kill();
    return;
  }
  if (!playing_ && seconds > 0) return;
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  if (delayLeft_ > 0) {
    delayLeft_ -= seconds;
    if (delayLeft_ > 0) return;
    // The time left over after the delay goes into the animation: with 0.1 left and a step of
    // 0.25, the tween begins 0.15 in.
    seconds = -delayLeft_;
    delayLeft_ = 0;
  }
  Ref<Tween> keep = RefTo(this);  // callbacks may kill the tween and drop every other reference
  EnsureBegun();
  if (killed_) return;
  position_ += seconds;
  // One long step can cross several loops: with a duration of 1, position 0.5 and a step of 2, two
  // loops end and 0.5 remains. Each crossing fires the step callback.
  while (position_ >= duration_) {
    ++completedLoops_;
    if (loops_ >= 0 && completedLoops_ >= loops_) {
      position_ = duration_;
      Finish();
      return;
    }
    position_ = duration_ > 0 ? position_ - duration_ : 0;
    if (loopType_ == LoopType::Incremental) Advance();
    ApplyPosition();
    Fire(onStepComplete_);
    // A tween without length would meet the loop condition for ever, so it runs one loop per step.
    if (killed_ || complete_ || duration_ <= 0) return;
  }
  ApplyPosition();
  // If applying the value killed the tween, onUpdate_ is already empty and nothing fires.
  Fire(onUpdate_);
}

void Tween::EnsureBegun() {
  if (begun_) return;
  // Set before Begin and the callbacks, so a call that comes back here from one of them does not
  // begin the tween twice.
  begun_ = true;
  try {
    Begin();
  } catch (const std::exception& error) {
    ReportTweenFailure(error);
    // Without a start value the tween cannot run, so a throwing Begin ends it; callers must test
    // killed_ afterwards.
    Kill();
    return;
  }
  Fire(onStart_);
  // If the start callback paused or killed the tween, playing_ is false by now and the play
  // callback is held back.
  if (!playedOnce_ && playing_) {
    playedOnce_ = true;
    Fire(onPlay_);
  }
}

void Tween::ApplyPosition() { ApplyPosition(completedLoops_); }

void Tween::ApplyPosition(int32_t loop) {
  float progress = duration_ > 0 ? position_ / duration_ : 1.0f;
  // Odd loops of a Yoyo run backwards: in loop 1, at 0.5 of 2 seconds, progress 0.25 becomes 0.75.
  bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
  if (backwards) progress = 1.0f - progress;
  // The ends bypass the ease, so Apply gets exactly 0 or 1 there. This also clamps a position
  // still beyond the duration while Step crosses several loops.
  float eased = progress >= 1.0f ? 1.0f : (progress <= 0.0f ? 0.0f : Evaluate(ease_, progress));
  try {
    Apply(eased);
  } catch (const std::exception& error) {
    ReportTweenFailure(error);
    Kill();
  }
}

void Tween::Finish() {
  // With 2 Yoyo loops completedLoops_ is 2 here, and loop 1 ran backwards, so the tween ends on
  // its start value.
  ApplyPosition(completedLoops_ - 1);  // the loop that just ran out decides the direction
  if (killed_) return;
  // The state is settled before the callbacks, so they already see a complete tween that is no
  // longer playing.
  playing_ = false;
  complete_ = true;
  Fire(onUpdate_);
  Fire(onStepComplete_);
  Fire(onComplete_);
  if (autoKill_) Kill();
}

void Tween::Fire(const Callback& callback) {
  if (!callback) return;
  Callback call = callback;  // the callback may replace itself
  try {
    call();
  } catch (const std::exception& error) {
    // A throwing callback is reported and the tween carries on, unlike a throw from Begin or
    // Apply, which kills it.
    ReportTweenFailure(error);
  }
}

bool Tween::TargetGone() const { return hasTarget_ && !target_; }

}  // namespace quillon::tween
