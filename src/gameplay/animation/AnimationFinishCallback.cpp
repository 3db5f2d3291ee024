/*
 * Turns the end of a legacy clip into a script call by polling the clip player: the first update
 * that finds it no longer playing ends the watch and invokes the function. AnimationFinishCallback
 * is updated between StartUpdate and StopUpdate and waits for the whole player, while
 * AnimationEvent waits in the engine's Update for one named clip, held in an optional that is
 * empty when nothing is watched. Both end the watch before they call, so a callback may start the
 * next clip at once.
 */
#include "gameplay/animation/AnimationFinishCallback.h"

#include "gameplay/animation/AnimationExtensions.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

const TypeInfo& AnimationFinishCallback::StaticType() {
  static const TypeInfo type =
      ClassBuilder<AnimationFinishCallback, UpdateBehaviour>("Quillon.AnimationFinishCallback")
          .Field("animationComponent", &AnimationFinishCallback::animationComponent)
          .Build();
  return type;
}

// A watcher placed beside a clip player watches that one unless the scene names another.
void AnimationFinishCallback::Awake() {
  if (!animationComponent) animationComponent = GetComponent<engine::Animation>();
  updateQueue = UpdateQueue::LateUpdate;
}

void AnimationFinishCallback::Play(const std::string& clipName, bool bPlayFromEnd, float normalizedTime) {
  if (animationComponent) {
    if (bPlayFromEnd) {
      AnimationExtensions::PlayFromEnd(animationComponent, clipName);
    } else {
      // The start time counts only for forward play: 0.5 begins a 2-second clip at 1 second. A
      // name without a state skips the seek.
      if (const Ref<engine::AnimationState> state = animationComponent->GetState(clipName)) {
        state->SetNormalizedTime(normalizedTime);
      }
      animationComponent->Play(clipName);
    }
  }
  StartUpdate();
}

void AnimationFinishCallback::Stop() {
  if (animationComponent) animationComponent->Stop();
  StopUpdate();
}

void AnimationFinishCallback::OnUpdate(float) {
  // Asks about the player as a whole, so another clip still playing on it delays the callback.
  if (animationComponent && animationComponent->isPlaying()) return;
  StopUpdate();
  // The local reference keeps the function alive if the script replaces `finishCallback` during
  // the call.
  if (const Ref<lua::LuaFunction> callback = finishCallback) callback->Invoke();
}

void AnimationFinishCallback::OnDestroy() {
  finishCallback = nullptr;
  UpdateBehaviour::OnDestroy();
}

void AnimationFinishCallback::OnDestroyed() {
  finishCallback = nullptr;
  animationComponent = nullptr;
  UpdateBehaviour::OnDestroyed();
}

const TypeInfo& AnimationEvent::StaticType() {
  static const TypeInfo type = ClassBuilder<AnimationEvent, engine::Behaviour>("AnimationEvent").Build();
  return type;
}

void AnimationEvent::Start() { anim_ = GetComponent<engine::Animation>(); }

void AnimationEvent::PlayAnim(const std::string& name) {
  // A second call before the first clip ends replaces its name, and the first clip is then not
  // reported.
  currentAnimStr_ = name;
  if (!anim_) anim_ = GetComponent<engine::Animation>();  // played before its start
  if (anim_) anim_->Play(name);
}

void AnimationEvent::Update() {
  if (!currentAnimStr_ || (anim_ && anim_->IsPlaying(*currentAnimStr_))) return;
  // Taken and cleared before the call: a clip played from inside it is watched, and a raising callback
  // does not run again every frame.
  const std::string finished = std::move(*currentAnimStr_);
  currentAnimStr_.reset();
  OnPlayAnimationFinished(finished);
}

void AnimationEvent::OnPlayAnimationFinished(const std::string& name) {
  if (const Ref<lua::LuaFunction> callback = onAnimFinished_) callback->Invoke(name);
}

void AnimationEvent::Dctor() {
  onAnimFinished_ = nullptr;
  engine::EngineObject::Destroy(anim_);
  engine::EngineObject::Destroy(RefTo(this));
}

void AnimationEvent::OnDestroyed() {
  onAnimFinished_ = nullptr;
  anim_ = nullptr;
  engine::Behaviour::OnDestroyed();
}

}  // namespace quillon
