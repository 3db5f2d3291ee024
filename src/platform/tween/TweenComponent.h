#pragma once
/// The base of the tween components that scenes and templates carry: settings, the live tween and the
/// listener lists that scripts attach to it.

#include <array>
#include <cstdint>

#include "base/Event.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/tween/Tween.h"

namespace quillon::tween {

/// The callbacks a tween component offers; a fixed 32-bit enum.
enum class TweenCallback : int32_t {
  Complete = 0,
  Rewind,
  Start,
  Play,
  Update,
  StepComplete,
  TweenCreated,
};
inline constexpr size_t kTweenCallbackCount = 7;

/// Parameterless listeners raised by one tween callback; a counted object so that a tween can hold it.
class TweenListeners final : public Extends<TweenListeners, Object> {
 public:
  static const TypeInfo& StaticType();
  void Add(Delegate<void()> listener) { event_.Add(std::move(listener)); }
  void Raise() { event_.Invoke(); }
  size_t Count() const { return event_.Count(); }

 private:
  Event<> event_;
};

/// Makes its tween when it wakes, playing at once when `autoPlay` is set, and wires the callbacks that
/// have been asked for into it. Destroying the component kills the tween.
class TweenComponent : public Extends<TweenComponent, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// Whether a callback of this kind has been asked for, and its listeners (null until asked for).
  bool HasCallback(TweenCallback kind) const { return flags_[Index(kind)]; }
  void SetCallbackFlag(TweenCallback kind) { flags_[Index(kind)] = true; }
  const Ref<TweenListeners>& Listeners(TweenCallback kind) const { return lists_[Index(kind)]; }
  void SetListeners(TweenCallback kind, Ref<TweenListeners> listeners) {
    lists_[Index(kind)] = std::move(listeners);
  }
  /// Hands a list's raising to the tween's callback of that kind; tween-created has none.
  static void Wire(Tween& tween, TweenCallback kind, const Ref<TweenListeners>& listeners);

  /// The tween made from the settings, or null before it is made and after it died.
  Ref<Tween> LiveTween() const;
  /// Makes the tween now (replacing a live one); it plays at once when `autoPlay` is set.
  void CreateTween();

  void Play();
  void Pause();
  void Restart();
  void Rewind();
  void Complete();
  void Kill();

  float duration = 1;
  float delay = 0;
  Ease easeType = kDefaultEase;
  int32_t loops = 1;
  LoopType loopType = LoopType::Restart;
  bool isRelative = false;
  bool isIndependentUpdate = false;
  bool autoPlay = true;
  bool autoKill = true;

 protected:
  /// The tween of the component's own kind, from its settings; started by the manager.
  virtual Ref<Tween> MakeTween() = 0;
  void Awake() override;
  void OnDestroyed() override;

 private:
  static size_t Index(TweenCallback kind) { return static_cast<size_t>(kind) % kTweenCallbackCount; }

  std::array<bool, kTweenCallbackCount> flags_{};
  std::array<Ref<TweenListeners>, kTweenCallbackCount> lists_;
  Ref<Tween> tween_;
};

}  // namespace quillon::tween
