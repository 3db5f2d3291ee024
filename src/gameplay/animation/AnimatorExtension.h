#pragma once
/// Lookups on an animator's controller that scripts use as methods of the animator.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/animation/Animator.h"

/// Main thread only; a null animator finds nothing.
namespace quillon::AnimatorExtension {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorControllerParameter;

/// The first clip of the controller's clip list with that name; null without a controller.
Ref<AnimationClip> FindClip(const Ref<Animator>& animator, std::string_view name);
/// Seconds of FindClip's clip, 0 when there is none.
float GetClipDuration(const Ref<Animator>& animator, std::string_view name);
/// The first parameter, in the controller's order, with that name or name hash.
std::optional<AnimatorControllerParameter> FindParameter(const Ref<Animator>& animator,
                                                         std::string_view name);
std::optional<AnimatorControllerParameter> FindParameter(const Ref<Animator>& animator, int32_t nameHash);
bool HasParameter(const Ref<Animator>& animator, std::string_view name);
bool HasParameter(const Ref<Animator>& animator, int32_t nameHash);

/// Whether a parameter's value differs from its default: floats beyond approximate equality, ints and
/// bools at all; triggers never count.
bool DiffersFromDefault(const Animator& animator, const AnimatorControllerParameter& parameter);
/// Sets a float, int or bool parameter back to its default; triggers are left alone.
void ResetToDefault(Animator& animator, const AnimatorControllerParameter& parameter);

}  // namespace quillon::AnimatorExtension
