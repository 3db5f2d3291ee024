/*
 * Turns a component's saved settings into one live tween and ties listener lists to its callbacks.
 * Awake runs CreateTween, which gets a tween from the subclass's MakeTween, applies the shared
 * settings and wires the kinds that have been asked for. The control methods go through LiveTween
 * and so do nothing once the tween is dead.
 */
#include "platform/tween/TweenComponent.h"

#include "platform/engine/object/GameObject.h"

namespace quillon::tween {

const TypeInfo& TweenListeners::StaticType() {
  static const TypeInfo type = ClassBuilder<TweenListeners, Object>("Glide.Core.TweenListeners").Build();
  return type;
}

const TypeInfo& TweenComponent::StaticType() {
  static const TypeInfo type = ClassBuilder<TweenComponent, engine::Behaviour>("Glide.Core.TweenComponent")
                                   .Field("duration", &TweenComponent::duration)
                                   .Field("delay", &TweenComponent::delay)
                                   .Field("easeType", &TweenComponent::easeType)
                                   .Field("loops", &TweenComponent::loops)
                                   .Field("loopType", &TweenComponent::loopType)
                                   .Field("isRelative", &TweenComponent::isRelative)
                                   .Field("isIndependentUpdate", &TweenComponent::isIndependentUpdate)
                                   .Field("autoPlay", &TweenComponent::autoPlay)
                                   .Field("autoKill", &TweenComponent::autoKill)
                                   .Method("Play", &TweenComponent::Play)
                                   .Method("Pause", &TweenComponent::Pause)
                                   .Method("Restart", &TweenComponent::Restart)
                                   .Method("Rewind", &TweenComponent::Rewind)
                                   .Method("Complete", &TweenComponent::Complete)
                                   .Method("Kill", &TweenComponent::Kill)
                                   .Build();
  return type;
}

// A tween holds one callback of each kind, so wiring a kind replaces what was there; having
// several listeners is the list's job.
void TweenComponent::Wire(Tween& tween, TweenCallback kind, const Ref<TweenListeners>& listeners) {
  auto raise = Delegate<void()>::Bind(listeners, &TweenListeners::Raise);
  switch (kind) {
    case TweenCallback::Complete:
      tween.OnComplete(raise);
      break;
    case TweenCallback::Rewind:
      tween.OnRewind(raise);
      break;
    case TweenCallback::Start:
      tween.OnStart(raise);
      break;
    case TweenCallback::Play:
      tween.OnPlay(raise);
      break;
    case TweenCallback::Update:
      tween.OnUpdate(raise);
      break;
    case TweenCallback::StepComplete:
      tween.OnStepComplete(raise);
      break;
    // The tween has no callback for its own creation; CreateTween raises that list itself.
    case TweenCallback::TweenCreated:
      break;
  }
}

// tween_ may still point to a tween that has been killed, hence the test. One that completed with
// auto-kill off still counts as live and can be restarted.
Ref<Tween> TweenComponent::LiveTween() const { return tween_ && tween_->IsActive() ? tween_ : nullptr; }

void TweenComponent::CreateTween() {
  // The manager would otherwise keep stepping the old tween beside the new one. It is not
  // completed first, so the value stays where it was.
  if (tween_) tween_->Kill();
  Ref<Tween> tween = MakeTween();
  if (!tween) return;
  tween->SetDelay(delay).SetEase(easeType).SetLoops(loops, loopType).SetAutoKill(autoKill);
  // The target is the game object, not this component, so the manager's calls by target must be
  // given the game object.
  tween->SetUpdate(UpdateType::Normal, isIndependentUpdate).SetTarget(GetGameObject());
  // Tweens are made playing, so without autoPlay this one is paused before its first step.
  if (!autoPlay) tween->Pause();
  // Stored before the created listeners are raised, so they can already reach the tween through
  // LiveTween.
  tween_ = tween;
  for (size_t i = 0; i < kTweenCallbackCount; ++i) {
    auto kind = static_cast<TweenCallback>(i);
    // Both are needed: the flag says the kind was asked for, the list is what gets raised. A list
    // set later reaches this tween only through another call to Wire.
    if (flags_[i] && lists_[i]) Wire(*tween, kind, lists_[i]);
  }
  if (flags_[Index(TweenCallback::TweenCreated)] && lists_[Index(TweenCallback::TweenCreated)]) {
    // A listener may replace or clear the entry in lists_, so this reference keeps the list alive
    // while it is being raised.
    Ref<TweenListeners> created = lists_[Index(TweenCallback::TweenCreated)];
    created->Raise();
  }
}

void TweenComponent::Play() {
  // The local reference keeps the tween alive through the call even if a callback makes this
  // component drop it; the methods below do the same.
  if (Ref<Tween> tween = LiveTween()) tween->Play();
}
void TweenComponent::Pause() {
  if (Ref<Tween> tween = LiveTween()) tween->Pause();
}
void TweenComponent::Restart() {
  if (Ref<Tween> tween = LiveTween()) tween->Restart();
}
void TweenComponent::Rewind() {
  if (Ref<Tween> tween = LiveTween()) tween->Rewind();
}
void TweenComponent::Complete() {
  if (Ref<Tween> tween = LiveTween()) tween->Complete();
}
void TweenComponent::Kill() {
  if (Ref<Tween> tween = LiveTween()) tween->Kill();
}

void TweenComponent::Awake() { CreateTween(); }

void TweenComponent::OnDestroyed() {
  // Killed without completing, so the complete listeners are not raised by the component's
  // destruction.
  if (tween_) tween_->Kill();
  tween_ = nullptr;
  lists_ = {};
  Behaviour::OnDestroyed();
}

}  // namespace quillon::tween
