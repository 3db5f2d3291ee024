/*
 * Advances a factor with time, shapes it and hands it to the derived tween's OnUpdate. Update
 * calls Step, which moves the factor and passes it to Sample, or to Finish when a single run ends.
 * The sign of amountPerDelta_ is the direction of play, and started_ tells whether the delay has
 * been scheduled. Play, Toggle, ResetToBeginning and Restart work by changing this shared state
 * and leaving the next steps to carry on from it.
 */
#include "gameplay/tweens/TweenerBase.h"

#include <cmath>

#include "platform/engine/frame/Time.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/math/Mathf.h"

namespace quillon {

using engine::Mathf::Clamp01;

const TypeInfo& DescribeType(TypeTag<TweenerBase::Method>) {
  using M = TweenerBase::Method;
  static const TypeInfo type = EnumBuilder<M>("TweenerBase.Method")
                                   .Value("Linear", M::Linear)
                                   .Value("EaseIn", M::EaseIn)
                                   .Value("EaseOut", M::EaseOut)
                                   .Value("EaseInOut", M::EaseInOut)
                                   .Value("BounceIn", M::BounceIn)
                                   .Value("BounceOut", M::BounceOut)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<TweenerBase::Style>) {
  using S = TweenerBase::Style;
  static const TypeInfo type = EnumBuilder<S>("TweenerBase.Style")
                                   .Value("Once", S::Once)
                                   .Value("Loop", S::Loop)
                                   .Value("PingPong", S::PingPong)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<TweenerBase::Direction>) {
  using D = TweenerBase::Direction;
  static const TypeInfo type = EnumBuilder<D>("TweenerBase.Direction")
                                   .Value("Reverse", D::Reverse)
                                   .Value("Toggle", D::Toggle)
                                   .Value("Forward", D::Forward)
                                   .Build();
  return type;
}

const TypeInfo& TweenerBase::StaticType() {
  static const TypeInfo type = ClassBuilder<TweenerBase, engine::Behaviour>("TweenerBase")
                                   .Field("useSimplePlayMode", &TweenerBase::useSimplePlayMode)
                                   .Field("method", &TweenerBase::method)
                                   .Field("style", &TweenerBase::style)
                                   .Field("animationCurve", &TweenerBase::animationCurve)
                                   .Field("delay", &TweenerBase::delay)
                                   .Field("duration", &TweenerBase::duration)
                                   .Field("steeperCurves", &TweenerBase::steeperCurves)
                                   .Field("tweenGroup", &TweenerBase::tweenGroup)
                                   .Build();
  return type;
}

Ref<engine::AnimationCurve> TweenerBase::DefaultCurve() {
  // The inner tangents of 1 equal the slope between the two keys, which makes the curve a straight
  // line from 0 to 1.
  return MakeRef<engine::AnimationCurve>(
      std::vector<engine::Keyframe>{{.time = 0, .value = 0, .inTangent = 0, .outTangent = 1},
                                    {.time = 1, .value = 1, .inTangent = 1, .outTangent = 0}});
}

float TweenerBase::amountPerDelta() {
  // The rate is recomputed only when the duration differs from the cached one, and keeps its sign:
  // a reversed tween set to 2 seconds gets -0.5. The initial members, 0 and 1000, already fit a
  // zero duration.
  if (duration_ != duration) {
    duration_ = duration;
    const float magnitude = std::fabs(duration > 0 ? 1.0f / duration : 1000.0f);
    amountPerDelta_ = amountPerDelta_ < 0 ? -magnitude : magnitude;
  }
  return amountPerDelta_;
}

void TweenerBase::setTweenFactor(float factor) { factor_ = Clamp01(factor); }

void TweenerBase::Reset() {
  // Once a run has started its ends are left alone; before that, both are set to the current
  // value.
  if (started_) return;
  SetStartToCurrentValue();
  SetEndToCurrentValue();
}

// Four parabolic arcs joined near height 1, with low points at 0, 0.75, 0.9375 and 0.984375. The
// first arc tops out at about 1.0008, and an input of 1 gives 1.
float TweenerBase::BounceLogic(float v) {
  // 7.5685 in the first arc, not 7.5625: content was tuned against it.
  if (v < 0.363636f) return 7.5685f * v * v;
  if (v < 0.727272f) {
    v -= 0.545454f;
    return 7.5625f * v * v + 0.75f;
  }
  if (v < 0.90909f) {
    v -= 0.818181f;
    return 7.5625f * v * v + 0.9375f;
  }
  v -= 0.9545454f;
  return 7.5625f * v * v + 0.984375f;
}

void TweenerBase::Sample(float factor, bool isFinished) {
  constexpr float kHalfPi = 1.5707964f;
  constexpr float kTwoPi = 6.2831855f;
  // Only the input is clamped; the curve's result is passed on as it comes.
  float v = Clamp01(factor);
  switch (method) {
    case Method::EaseIn:
      // An input of 0.5 gives about 0.293, and squaring it for the steeper form gives about 0.086.
      v = 1.0f - std::sin(kHalfPi * (1.0f - v));
      if (steeperCurves) v *= v;
      break;
    case Method::EaseOut:
      // The mirror image of EaseIn: 0.5 gives about 0.707, or about 0.914 when steeper.
      v = std::sin(kHalfPi * v);
      if (steeperCurves) v = 1.0f - (1.0f - v) * (1.0f - v);
      break;
    case Method::EaseInOut:
      v = v - std::sin(v * kTwoPi) / kTwoPi;
      if (steeperCurves) {
        // Steepens both halves symmetrically around the middle by working on the signed distance
        // from 0.5. An input of 0.25 is first eased to about 0.091 and leaves here as about 0.017.
        float w = v * 2.0f - 1.0f;
        const float sign = engine::Mathf::Sign(w);
        w = 1.0f - std::fabs(w);
        w = 1.0f - w * w;
        v = sign * w * 0.5f + 0.5f;
      }
      break;
    case Method::BounceIn:
      v = BounceLogic(v);
      break;
    case Method::BounceOut:
      // The same arcs turned around in both time and value, so 0 still maps to 0 and 1 to 1.
      v = 1.0f - BounceLogic(1.0f - v);
      break;
    case Method::Linear:
      break;
  }
  if (animationCurve) v = animationCurve->Evaluate(v);
  OnUpdate(v, isFinished);
}

void TweenerBase::Play(bool forward) {
  // Reading the rate through amountPerDelta first picks up a changed duration; the direction is
  // applied after that. The factor is not reset, so play continues from where it stands.
  amountPerDelta_ = std::fabs(amountPerDelta());
  if (!forward) amountPerDelta_ = -amountPerDelta_;
  SetEnabled(true);
  Update();
}

void TweenerBase::Toggle() {
  // A factor above 0 turns around, while one at 0 always goes forward, since there is nothing left
  // to reverse. Unlike Play, no update is run here.
  amountPerDelta_ = factor_ > 0 ? -amountPerDelta() : std::fabs(amountPerDelta());
  SetEnabled(true);
}

void TweenerBase::ResetToBeginning() {
  started_ = false;
  // The beginning depends on the direction: a reversed tween begins at 1. With started_ cleared,
  // the delay counts anew.
  factor_ = amountPerDelta() < 0 ? 1.0f : 0.0f;
  Sample(factor_, false);
}

void TweenerBase::Start() { Update(); }

void TweenerBase::Update() { Step(engine::Time::DeltaTime(), engine::Time::TimeSinceStart()); }

void TweenerBase::Step(float deltaTime, float now) {
  // The start time is taken at the first step, not when the tween is created or enabled, so the
  // delay counts from there.
  if (!started_) {
    started_ = true;
    startTime_ = now + delay;
  }
  if (now < startTime_) return;
  factor_ += amountPerDelta() * deltaTime;
  if (style == Style::Loop) {
    // Both ways: a reversed loop wraps from 0 back to 1 instead of sticking at 0.
    if (factor_ > 1.0f || factor_ < 0.0f) factor_ -= std::floor(factor_);
  } else if (style == Style::PingPong) {
    if (factor_ > 1.0f) {
      // Reflects the overshoot instead of dropping it: 1.2 becomes 0.8 and the direction flips.
      factor_ = 1.0f - (factor_ - std::floor(factor_));
      amountPerDelta_ = -amountPerDelta_;
    } else if (factor_ < 0.0f) {
      // The lower bound works the same way, turning -0.2 into 0.2; the floor below keeps a very
      // large overshoot within range.
      factor_ = -factor_;
      factor_ -= std::floor(factor_);
      amountPerDelta_ = -amountPerDelta_;
    }
  }
  // Both bounds are strict, so a factor of exactly 1 is sampled normally and the run finishes on
  // the following step.
  if (style == Style::Once && (duration == 0 || factor_ > 1.0f || factor_ < 0.0f)) {
    Finish();
  } else {
    Sample(factor_, false);
  }
}

void TweenerBase::Finish() {
  // A zero duration ends at its end whatever the frame time: 1 forward, 0 in reverse.
  factor_ = duration == 0 ? (amountPerDelta_ < 0 ? 0.0f : 1.0f) : Clamp01(factor_);
  Sample(factor_, true);
  // Disabled before the callback, so a callback that plays the tween again leaves it enabled.
  SetEnabled(false);
  // Reached when the tween finishes again inside its own callback. Returning here prevents nested
  // notifications and leaves a newly set callback in place for a later finish.
  if (current.Get() == this) return;
  // Restored at the end, so when a callback makes another tween finish, the outer one is current
  // again afterwards.
  const Ref<TweenerBase> previous = current;
  current = RefTo(this);
  // Taken and cleared before the call: a callback set from inside it is kept for the next run.
  const std::function<void()> callback = std::move(onFinished);
  onFinished = nullptr;
  if (callback) callback();
  current = previous;
}

void TweenerBase::OnDisable() {
  // The next enable counts the delay from its own first step.
  started_ = false;
  if (useSimplePlayMode) ResetToBeginning();
}

void TweenerBase::OnDestroyed() {
  // Also releases whatever the callback captured.
  onFinished = nullptr;
  animationCurve = nullptr;
  engine::Behaviour::OnDestroyed();
}

Ref<TweenerBase> TweenerBase::Restart(Ref<TweenerBase> tween, const Ref<engine::GameObject>& object,
                                      const TypeInfo& type, float duration) {
  if (!tween) tween = object->AddComponent(type).As<TweenerBase>();
  if (!tween) {
    engine::Debug::LogError("Unable to add " + type.name + " to ", object);
    return nullptr;
  }
  // A reused tween keeps its method, delay and finish callback; the timing state, style and curve
  // are reset below.
  tween->started_ = false;
  tween->duration = duration;
  tween->factor_ = 0;
  // Needs the new duration in place, since amountPerDelta derives the rate from it. The absolute
  // value turns a tween last played in reverse forward again.
  tween->amountPerDelta_ = std::fabs(tween->amountPerDelta());
  tween->style = Style::Once;
  tween->animationCurve = DefaultCurve();
  // Enabled last, once the whole state describes the new run.
  tween->SetEnabled(true);
  return tween;
}

}  // namespace quillon
