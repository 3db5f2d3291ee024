/*
 * Attaches callbacks to a tween component through one shared routine, AddCallback; the public
 * setters differ just in the callback kind they pass. The component keeps one listener list per
 * kind, and that list is the link between callbacks added now and the tween that runs them.
 */
#include "scripting/tween/GlideExtensions.h"

namespace quillon::GlideExtensions {

namespace {

using Kind = tween::TweenCallback;
using tween::TweenComponent;
using tween::TweenListeners;

void AddCallback(const Ref<TweenComponent>& component, Kind kind, Delegate<void()> callback) {
  component->SetCallbackFlag(kind);
  Ref<TweenListeners> listeners = component->Listeners(kind);
  // Wiring happens just when the list is created. Later callbacks join the same list, so wiring
  // again would hook it into the tween a second time.
  if (!listeners) {
    listeners = MakeRef<TweenListeners>();
    component->SetListeners(kind, listeners);
    Ref<tween::Tween> live = component->LiveTween();
    // A live tween has already been created, so the TweenCreated list has no moment left to wait
    // for on it.
    if (live && kind != Kind::TweenCreated) TweenComponent::Wire(*live, kind, listeners);
  }
  listeners->Add(std::move(callback));
}

}  // namespace

void SetCompleteCallback(const Ref<TweenComponent>& component, Delegate<void()> callback) {
  AddCallback(component, Kind::Complete, std::move(callback));
}
void SetRewindCallback(const Ref<TweenComponent>& component, Delegate<void()> callback) {
  AddCallback(component, Kind::Rewind, std::move(callback));
}
void SetStartCallback(const Ref<TweenComponent>& component, Delegate<void()> callback) {
  AddCallback(component, Kind::Start, std::move(callback));
}
void SetPlayCallback(const Ref<TweenComponent>& component, Delegate<void()> callback) {
  AddCallback(component, Kind::Play, std::move(callback));
}
void SetUpdateCallback(const Ref<TweenComponent>& component, Delegate<void()> callback) {
  AddCallback(component, Kind::Update, std::move(callback));
}
void SetStepCompleteCallback(const Ref<TweenComponent>& component, Delegate<void()> callback) {
  AddCallback(component, Kind::StepComplete, std::move(callback));
}
void SetTweenCreatedCallback(const Ref<TweenComponent>& component, Delegate<void()> callback) {
  AddCallback(component, Kind::TweenCreated, std::move(callback));
}

}  // namespace quillon::GlideExtensions
