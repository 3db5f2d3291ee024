/*
 * Searches an animator's clips and parameters linearly, and compares or resets single parameters
 * against the defaults of its controller. The parameter lookups all go through FindFirst and
 * differ only in the test they pass; the Has functions just ask whether the result is filled.
 * DiffersFromDefault and ResetToDefault switch over the same types and address the parameter by
 * name hash, so a new type needs a case in both.
 */
#include "gameplay/animation/AnimatorExtension.h"

#include "platform/engine/math/Mathf.h"

namespace quillon::AnimatorExtension {

using engine::AnimatorControllerParameterType;

Ref<AnimationClip> FindClip(const Ref<Animator>& animator, std::string_view name) {
  if (!animator || !animator->runtimeAnimatorController()) return nullptr;
  for (const Ref<AnimationClip>& clip : animator->runtimeAnimatorController()->animationClips()) {
    // The list may hold empty entries, which are passed over rather than ending the search.
    if (clip && clip->Name() == name) return clip;
  }
  return nullptr;
}

float GetClipDuration(const Ref<Animator>& animator, std::string_view name) {
  const Ref<AnimationClip> clip = FindClip(animator, name);
  return clip ? clip->length() : 0.0f;
}

namespace {

// Returns a copy of the first parameter that `match` accepts, so the result stays valid whatever
// happens to the animator. Each lookup walks the parameters from index 0; keep the result instead
// of asking every frame.
template <class Match>
std::optional<AnimatorControllerParameter> FindFirst(const Ref<Animator>& animator, Match match) {
  if (!animator) return std::nullopt;
  for (int32_t i = 0; i < animator->parameterCount(); ++i) {
    AnimatorControllerParameter parameter = animator->GetParameter(i);
    if (match(parameter)) return parameter;
  }
  return std::nullopt;
}

}  // namespace

std::optional<AnimatorControllerParameter> FindParameter(const Ref<Animator>& animator,
                                                         std::string_view name) {
  return FindFirst(animator, [&](const AnimatorControllerParameter& p) { return p.name == name; });
}

std::optional<AnimatorControllerParameter> FindParameter(const Ref<Animator>& animator, int32_t nameHash) {
  return FindFirst(animator, [&](const AnimatorControllerParameter& p) { return p.nameHash == nameHash; });
}

bool HasParameter(const Ref<Animator>& animator, std::string_view name) {
  return FindParameter(animator, name).has_value();
}

bool HasParameter(const Ref<Animator>& animator, int32_t nameHash) {
  return FindParameter(animator, nameHash).has_value();
}

bool DiffersFromDefault(const Animator& animator, const AnimatorControllerParameter& parameter) {
  switch (parameter.type) {
    case AnimatorControllerParameterType::Float:
      // Floats get a tolerance because a value that was computed or blended back to its default
      // may miss it by a rounding error.
      return !engine::Mathf::Approximately(animator.GetFloat(parameter.nameHash), parameter.defaultFloat);
    case AnimatorControllerParameterType::Int:
      return animator.GetInteger(parameter.nameHash) != parameter.defaultInt;
    case AnimatorControllerParameterType::Bool:
      return animator.GetBool(parameter.nameHash) != parameter.defaultBool;
    case AnimatorControllerParameterType::Trigger:
      // A trigger has no default to compare with here, so a pending one does not count as a
      // change.
      return false;
  }
  return false;
}

void ResetToDefault(Animator& animator, const AnimatorControllerParameter& parameter) {
  switch (parameter.type) {
    case AnimatorControllerParameterType::Float:
      animator.SetFloat(parameter.nameHash, parameter.defaultFloat);
      break;
    case AnimatorControllerParameterType::Int:
      animator.SetInteger(parameter.nameHash, parameter.defaultInt);
      break;
    case AnimatorControllerParameterType::Bool:
      animator.SetBool(parameter.nameHash, parameter.defaultBool);
      break;
    case AnimatorControllerParameterType::Trigger:
      break;
  }
}

}  // namespace quillon::AnimatorExtension
