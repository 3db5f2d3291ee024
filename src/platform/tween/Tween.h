#pragma once
/// A running animation of one value over time, with its settings, callbacks and controls.

#include <cstdint>
#include <exception>

#include "base/Delegate.h"
#include "base/Ref.h"
#include "base/TypeInfo.h"
#include "platform/tween/Ease.h"

namespace quillon::tween {

/// What a tween does at the end of each loop; a fixed 32-bit enum.
enum class LoopType : int32_t {
  Restart = 0,      ///< jump back to the start value
  Yoyo = 1,         ///< run backwards, then forwards again
  Incremental = 2,  ///< carry on from the end, adding the change again
};

/// Which pass of the frame steps a tween; a fixed 32-bit enum.
enum class UpdateType : int32_t { Normal = 0, Late = 1, Fixed = 2, Manual = 3 };

const TypeInfo& DescribeType(TypeTag<LoopType>);
const TypeInfo& DescribeType(TypeTag<UpdateType>);

/// One animation. Tweens start by themselves when made; the manager keeps a tween alive until it is
/// killed, which happens at completion unless auto-kill is off. Main thread only.
class Tween : public Extends<Tween, Object> {
 public:
  static const TypeInfo& StaticType();
  using Callback = Delegate<void()>;

  ~Tween() override;

  Tween& SetEase(Ease ease);
  /// Seconds before the tween begins; a new delay counts from now.
  Tween& SetDelay(float seconds);
  /// Total loops; -1 loops for ever. One loop is the default.
  Tween& SetLoops(int32_t loops, LoopType type = LoopType::Restart);
  /// The end value counts from the start value instead of being absolute.
  Tween& SetRelative(bool relative = true);
  Tween& SetAutoKill(bool autoKill);
  Tween& SetUpdate(UpdateType type, bool ignoreTimeScale = false);
  /// The object the tween animates; it is killed quietly once that object is destroyed, and the
  /// manager finds it by this target.
  Tween& SetTarget(const Ref<Object>& target);

  Tween& OnComplete(Callback callback);
  Tween& OnRewind(Callback callback);
  Tween& OnStart(Callback callback);
  Tween& OnPlay(Callback callback);
  Tween& OnUpdate(Callback callback);
  Tween& OnStepComplete(Callback callback);
  Tween& OnKill(Callback callback);

  void Play();
  void Pause();
  void TogglePause();
  /// Back to the start, playing.
  void Restart();
  /// Back to the start value, paused.
  void Rewind();
  /// Straight to the end value, as if it had run out.
  void Complete();
  /// Ends the tween; with `complete` it first jumps to the end value.
  void Kill(bool complete = false);
  /// Sets the value of `seconds` into the tween at once, counting loops and their directions, skipping
  /// any delay; then plays on from there when asked, else stays paused. Past the last loop it completes.
  void Goto(float seconds, bool andPlay = false);

  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return playing_ && !killed_; }
  bool IsComplete() const { return complete_; }
  float Duration() const { return duration_; }
  float Delay() const { return delay_; }
  /// Seconds into the current loop.
  float Elapsed() const { return position_; }
  int32_t CompletedLoops() const { return completedLoops_; }
  int32_t Loops() const { return loops_; }
  Ease GetEase() const { return ease_; }
  UpdateType GetUpdateType() const { return updateType_; }
  bool IgnoresTimeScale() const { return ignoreTimeScale_; }
  const Ref<Object>& Target() const { return target_; }

  /// Advances the tween by `seconds`; the manager calls it, tests may too.
  void Step(float seconds);

 protected:
  explicit Tween(float duration);

  /// Reads the start value; called once, when the delay has passed.
  virtual void Begin() = 0;
  /// Sets the value for eased progress `t`; 0 is exactly the start and 1 exactly the end, and an
  /// overshooting ease passes values beyond both.
  virtual void Apply(float t) = 0;
  /// Moves start and end on by one change, for incremental loops.
  virtual void Advance() {}
  /// Puts start and end back where they were when the tween began, before any incremental loop.
  virtual void BackToFirstLoop() {}
  /// Drops getters and setters, so that nothing stays alive through a dead tween.
  virtual void Release() {}

  bool Relative() const { return relative_; }

 private:
  void EnsureBegun();
  void EnterLoop(int32_t loop);
  void ApplyPosition();
  void ApplyPosition(int32_t loop);
  void Finish();
  void Fire(const Callback& callback);
  bool TargetGone() const;

  float duration_;
  float delay_ = 0;
  float delayLeft_ = 0;
  float position_ = 0;
  int32_t loops_ = 1;
  int32_t completedLoops_ = 0;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = kDefaultEase;
  UpdateType updateType_ = UpdateType::Normal;
  bool ignoreTimeScale_ = false;
  bool relative_ = false;
  bool autoKill_ = true;
  bool playing_ = true;
  bool begun_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool playedOnce_ = false;
  Ref<Object> target_;
  bool hasTarget_ = false;
  Callback onComplete_, onRewind_, onStart_, onPlay_, onUpdate_, onStepComplete_, onKill_;
};

/// Reports an exception thrown by a callback, getter or setter; the tween that met it goes on or ends,
/// but the manager's update never stops for it.
void ReportTweenFailure(const std::exception& error);

}  // namespace quillon::tween
