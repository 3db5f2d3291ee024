#pragma once
/// The base of time-driven value animations on scene and UI objects.

#include <cstdint>
#include <functional>

#include "platform/engine/animation/AnimationCurve.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

/// Runs a factor from 0 to 1 over `duration` seconds of scaled game time after `delay`, once, looping or
/// back and forth, shapes it by `method` and `animationCurve`, and hands it to OnUpdate. A `Once` tween
/// disables itself at its end and calls `onFinished` once. Main thread.
class TweenerBase : public Extends<TweenerBase, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  enum class Method : int32_t {
    Linear = 0,
    EaseIn = 1,
    EaseOut = 2,
    EaseInOut = 3,
    BounceIn = 4,
    BounceOut = 5
  };
  enum class Style : int32_t { Once = 0, Loop = 1, PingPong = 2 };
  enum class Direction : int32_t { Reverse = -1, Toggle = 0, Forward = 1 };

  /// The tween whose finish notification is running, or null.
  static inline Ref<TweenerBase> current;

  bool useSimplePlayMode = false;  ///< reset to the beginning whenever disabled
  Method method = Method::Linear;
  Style style = Style::Once;
  /// Applied after the easing; the identity on [0, 1] by default.
  Ref<engine::AnimationCurve> animationCurve = DefaultCurve();
  float delay = 0;     ///< seconds from the first update to the start
  float duration = 1;  ///< seconds for the factor to run from 0 to 1
  bool steeperCurves = false;
  int32_t tweenGroup = 0;  ///< Begin reuses only group-0 tweens
  std::function<void()> onFinished;

  /// Signed factor change per second, recomputed when `duration` changed (1000 for a zero duration).
  float amountPerDelta();
  float tweenFactor() const noexcept { return factor_; }
  void setTweenFactor(float factor);
  Direction direction() { return amountPerDelta() < 0 ? Direction::Reverse : Direction::Forward; }

  void Reset();
  void SetOnFinished(std::function<void()> callback) { onFinished = std::move(callback); }
  void RemoveOnFinished() { onFinished = nullptr; }
  /// Eases `factor` (clamped) and hands the result to OnUpdate.
  void Sample(float factor, bool isFinished);
  static float BounceLogic(float v);

  /// Enables the tween toward the end (`forward`) or the start and runs one update at once.
  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Toggle();
  void ResetToBeginning();

  /// The object's tween of type T (the first of group 0 when the first is grouped), or a new one,
  /// restarted as a `Once` run of `duration` seconds; null when none can be added.
  template <class T>
  static Ref<T> Begin(const Ref<engine::GameObject>& object, float duration);

  virtual void Cache() {}
  virtual void OnUpdate(float factor, bool isFinished) = 0;
  virtual void SetStartToCurrentValue() {}
  virtual void SetEndToCurrentValue() {}

  void Start() override;
  void Update() override;
  void OnDisable() override;

 protected:
  void OnDestroyed() override;

 private:
  static Ref<engine::AnimationCurve> DefaultCurve();
  static Ref<TweenerBase> Restart(Ref<TweenerBase> tween, const Ref<engine::GameObject>& object,
                                  const TypeInfo& type, float duration);
  void Step(float deltaTime, float now);
  void Finish();

  bool started_ = false;
  float startTime_ = 0;
  float duration_ = 0;
  float amountPerDelta_ = 1000;
  float factor_ = 0;
};

const TypeInfo& DescribeType(TypeTag<TweenerBase::Method>);
const TypeInfo& DescribeType(TypeTag<TweenerBase::Style>);
const TypeInfo& DescribeType(TypeTag<TweenerBase::Direction>);

template <class T>
Ref<T> TweenerBase::Begin(const Ref<engine::GameObject>& object, float duration) {
  Ref<T> tween = object->GetComponent<T>();
  if (tween && tween->tweenGroup != 0) {
    tween = nullptr;
    for (const Ref<T>& candidate : object->GetComponents<T>()) {
      if (candidate->tweenGroup == 0) {
        tween = candidate;
        break;
      }
    }
  }
  return Restart(tween, object, T::StaticType(), duration).template As<T>();
}

}  // namespace quillon
