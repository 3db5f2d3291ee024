/*
 * Records the clip player's states at start and plays them by index, then watches each frame for
 * one that has reached the finish share, stops the player and calls the script callback. Both
 * paths go through LiveState, so a recorded state the player no longer holds is skipped.
 */
#include "gameplay/camera/CameraAnimation.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

namespace quillon {

const TypeInfo& CameraAnimation::StaticType() {
  static const TypeInfo type = ClassBuilder<CameraAnimation, engine::Behaviour>("CameraAnimation")
                                   .Field("anim", &CameraAnimation::anim)
                                   .Build();
  return type;
}

void CameraAnimation::Start() {
  if (!anim) anim = GetComponent<engine::Animation>();
  if (const Ref<engine::Animation> player = anim) animStates = player->States();
}

Ref<engine::AnimationState> CameraAnimation::LiveState(size_t index) const {
  const Ref<engine::Animation> player = anim;
  if (!player || index >= animStates.size() || !animStates[index]) return nullptr;
  const Ref<engine::AnimationState>& state = animStates[index];
  // Compares identity, not just the name: a different state now stored under the same name is
  // rejected.
  return player->GetState(state->name) == state ? state : nullptr;
}

void CameraAnimation::PlayAnim(int32_t index) {
  if (index < 0) return;
  if (const Ref<engine::AnimationState> state = LiveState(static_cast<size_t>(index)))
    (void)anim->Play(state->name);
}

void CameraAnimation::OnPlayFinished(int32_t index) {
  // The local reference keeps the function alive if the script unsubscribes during the call.
  if (const Ref<lua::LuaFunction> callback = onAnimFinish) callback->Invoke(index);
}

void CameraAnimation::Update() {
  const Ref<CameraAnimation> self = RefTo(this);  // the callback may destroy this component
  // Size and liveness are checked again on each pass because the callback can destroy the
  // component, which empties the list.
  for (size_t i = 0; i < animStates.size() && IsAlive(); ++i) {
    const Ref<engine::AnimationState> state = LiveState(i);
    if (!state || !anim->IsPlaying(state->name) || state->normalizedTime() < kFinishedAt) continue;
    // Stops before the callback, so a clip the callback starts is not cut off.
    anim->Stop();
    OnPlayFinished(static_cast<int32_t>(i));
  }
}

void CameraAnimation::Dctor() {
  onAnimFinish = nullptr;
  if (anim) engine::EngineObject::Destroy(anim);
  engine::EngineObject::Destroy(RefTo(this));
}

void CameraAnimation::OnDestroyed() {
  onAnimFinish = nullptr;
  animStates.clear();
  Extends::OnDestroyed();
}

}  // namespace quillon
