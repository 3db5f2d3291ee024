/*
 * Null-tolerant helpers for looking up, listing and playing the states of an Animation. The two
 * play functions share PlayFrom and differ only in speed and starting point.
 */
#include "gameplay/animation/AnimationExtensions.h"

namespace quillon::AnimationExtensions {

Ref<AnimationState> GetState(const Ref<Animation>& animation, std::string_view name) {
  return animation ? animation->GetState(name) : nullptr;
}

// An index outside the clip count gives null, as a missing animation does.
Ref<AnimationState> GetState(const Ref<Animation>& animation, int32_t index) {
  if (!animation || index < 0 || index >= animation->GetClipCount()) return nullptr;
  return animation->States()[static_cast<size_t>(index)];
}

std::vector<Ref<AnimationState>> GetAllStates(const Ref<Animation>& animation) {
  return animation ? animation->States() : std::vector<Ref<AnimationState>>{};
}

std::vector<Ref<AnimationClip>> GetAllClip(const Ref<Animation>& animation) {
  std::vector<Ref<AnimationClip>> clips;
  // A null state still adds a null clip, so positions match those of GetAllStates.
  for (const Ref<AnimationState>& state : GetAllStates(animation))
    clips.push_back(state ? state->clip : nullptr);
  return clips;
}

namespace {

Ref<AnimationState> PlayFrom(const Ref<Animation>& animation, std::string_view name, float speed,
                             float time) {
  Ref<AnimationState> state = GetState(animation, name);
  if (!state) return nullptr;
  state->weight = 1;
  state->speed = speed;
  // Normalized time: 0 is the start of the clip and 1 its end, whatever its length.
  state->SetNormalizedTime(time);
  animation->Play(name);
  // Applies the starting pose at once instead of leaving the old one until the next animation
  // update.
  animation->Sample();
  return state;
}

}  // namespace

Ref<AnimationState> PlayFromBegin(const Ref<Animation>& animation, std::string_view name) {
  return PlayFrom(animation, name, 1, 0);
}

Ref<AnimationState> PlayFromEnd(const Ref<Animation>& animation, std::string_view name) {
  // Speed -1 from the end plays the clip backwards.
  return PlayFrom(animation, name, -1, 1);
}

void ClearEvents(const Ref<AnimationClip>& clip) {
  if (clip) clip->SetEvents({});
}

}  // namespace quillon::AnimationExtensions
