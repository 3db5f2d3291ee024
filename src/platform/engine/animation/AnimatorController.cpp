/*
 * Gives animator data its lookups: names become 32-bit hashes, and a layer finds its states by
 * name or by hash. StringToHash is the single source of those hashes, so a parameter's stored
 * hash, IsName and FindState agree with one another. The state behaviour hooks do nothing here, so
 * a subclass overrides just the ones it needs.
 */
#include "platform/engine/animation/AnimatorController.h"

#include <algorithm>

namespace quillon::engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
  const int32_t hash = AnimatorController::StringToHash(name);
  // Hashes are compared, not text, so either the short name or the full path may be passed.
  return hash == shortNameHash || hash == fullPathHash;
}

const TypeInfo& StateMachineBehaviour::StaticType() {
  static const TypeInfo type =
      ClassBuilder<StateMachineBehaviour, Object>("Engine.StateMachineBehaviour").Build();
  return type;
}

void StateMachineBehaviour::OnStateEnter(Animator&, const AnimatorStateInfo&, int32_t) {}
void StateMachineBehaviour::OnStateUpdate(Animator&, const AnimatorStateInfo&, int32_t) {}
void StateMachineBehaviour::OnStateExit(Animator&, const AnimatorStateInfo&, int32_t) {}

int32_t AnimatorControllerLayer::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t AnimatorControllerLayer::FindState(int32_t hash) const {
  for (size_t i = 0; i < states.size(); ++i) {
    // Hashes are computed afresh on each call and the first match in state order wins. In a layer
    // "Base", the state "Run" answers to the hash of "Run" and to that of "Base.Run".
    if (AnimatorController::StringToHash(states[i].name) == hash ||
        AnimatorController::StringToHash(name + "." + states[i].name) == hash)
      return static_cast<int32_t>(i);
  }
  return -1;
}

const TypeInfo& AnimatorController::StaticType() {
  static const TypeInfo type = ClassBuilder<AnimatorController, Asset>("Engine.AnimatorController").Build();
  return type;
}

int32_t AnimatorController::StringToHash(std::string_view name) {
  // FNV-1a: stable across runs, builds and platforms, which stored hashes rely on.
  uint32_t hash = 2166136261u;
  for (const char c : name) {
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the hash between platforms. An empty name skips the loop and gives 2166136261, which
    // is -2128831035 as an int32_t.
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int32_t>(hash);
}

AnimatorControllerParameter& AnimatorController::AddParameter(std::string name,
                                                              AnimatorControllerParameterType type) {
  AnimatorControllerParameter parameter;
  // Hashed before the name is moved away on the next line.
  parameter.nameHash = StringToHash(name);
  parameter.name = std::move(name);
  parameter.type = type;
  // The reference points into the vector, so adding another parameter may invalidate it.
  return parameters.emplace_back(std::move(parameter));
}

std::vector<Ref<AnimationClip>> AnimatorController::animationClips() const {
  std::vector<Ref<AnimationClip>> clips;
  for (const AnimatorControllerLayer& layer : layers) {
    for (const AnimatorState& state : layer.states) {
      if (state.motion && std::find(clips.begin(), clips.end(), state.motion) == clips.end())
        clips.push_back(state.motion);
    }
  }
  return clips;
}

const TypeInfo& DescribeType(TypeTag<AnimatorControllerParameterType>) {
  static const TypeInfo type =
      EnumBuilder<AnimatorControllerParameterType>("Engine.AnimatorControllerParameterType")
          .Value("Float", AnimatorControllerParameterType::Float)
          .Value("Int", AnimatorControllerParameterType::Int)
          .Value("Bool", AnimatorControllerParameterType::Bool)
          .Value("Trigger", AnimatorControllerParameterType::Trigger)
          .Build();
  return type;
}

}  // namespace quillon::engine
