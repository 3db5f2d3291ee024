#pragma once
/// Operations on the clip player and its clips that scripts use as their methods.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/animation/Animation.h"

/// Main thread only; a null component finds nothing.
namespace quillon::AnimationExtensions {

using engine::Animation;
using engine::AnimationClip;
using engine::AnimationState;

/// The first state of that name, in the component's order, or null.
Ref<AnimationState> GetState(const Ref<Animation>& animation, std::string_view name);
/// The state at `index` from 0, or null past the end.
Ref<AnimationState> GetState(const Ref<Animation>& animation, int32_t index);
std::vector<Ref<AnimationState>> GetAllStates(const Ref<Animation>& animation);
/// Each state's clip, in order.
std::vector<Ref<AnimationClip>> GetAllClip(const Ref<Animation>& animation);
/// Weight 1, speed 1, time 0, played and sampled at once; null, playing nothing, without such a state.
Ref<AnimationState> PlayFromBegin(const Ref<Animation>& animation, std::string_view name);
/// As PlayFromBegin from the end backwards: speed -1, which stays until changed.
Ref<AnimationState> PlayFromEnd(const Ref<Animation>& animation, std::string_view name);
void ClearEvents(const Ref<AnimationClip>& clip);

}  // namespace quillon::AnimationExtensions
