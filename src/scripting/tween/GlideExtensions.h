#pragma once
/// Callback setters for the tween components: a listener added here runs when the component's tween
/// reaches that moment, whether the tween is already playing or made later.

#include "base/Delegate.h"
#include "base/Ref.h"
#include "platform/tween/TweenComponent.h"

namespace quillon::GlideExtensions {

using TweenCallback = Delegate<void()>;

/// Each sets the component's flag for that callback, makes its listener list when missing (wiring it
/// into a live tween; a list that already exists is taken to be wired already), and adds the listener.
void SetCompleteCallback(const Ref<tween::TweenComponent>& component, TweenCallback callback);
void SetRewindCallback(const Ref<tween::TweenComponent>& component, TweenCallback callback);
void SetStartCallback(const Ref<tween::TweenComponent>& component, TweenCallback callback);
void SetPlayCallback(const Ref<tween::TweenComponent>& component, TweenCallback callback);
void SetUpdateCallback(const Ref<tween::TweenComponent>& component, TweenCallback callback);
void SetStepCompleteCallback(const Ref<tween::TweenComponent>& component, TweenCallback callback);
/// As the others, but a live tween is never given the list: it runs when the component makes a tween.
void SetTweenCreatedCallback(const Ref<tween::TweenComponent>& component, TweenCallback callback);

}  // namespace quillon::GlideExtensions
