#include "platform/engine/animation/Animator.h"

#include <algorithm>

#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

const TypeInfo& Animator::StaticType() {
  static const TypeInfo type = ClassBuilder<Animator, Behaviour>("Engine.Animator").Build();
  return type;
}

int32_t Animator::StringToHash(std::string_view name) {
  // FNV-1a: stable across runs and builds, which stored hashes rely on.
  uint32_t hash = 2166136261u;
  for (const char c : name) {
    hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  }
  return static_cast<int32_t>(hash);
}

void Animator::SetController(bool present, std::vector<std::string> triggerNames) {
  std::vector<AnimatorParameter> parameters;
  for (auto& name : triggerNames) {
    const int32_t hash = StringToHash(name);
    parameters.push_back({std::move(name), hash, AnimatorParameterType::Trigger});
  }
  SetParameters(std::move(parameters));
  hasController_ = present;
  if (!present) parameters_.clear();
}

void Animator::SetParameters(std::vector<AnimatorParameter> parameters) {
  parameters_ = std::move(parameters);
  hasController_ = true;
  setTriggers_.clear();
}

const AnimatorParameter* Animator::FindTrigger(int32_t hash) const {
  if (!hasController_) return nullptr;
  const auto found = std::find_if(parameters_.begin(), parameters_.end(), [hash](const AnimatorParameter& p) {
    return p.nameHash == hash && p.type == AnimatorParameterType::Trigger;
  });
  return found == parameters_.end() ? nullptr : &*found;
}

void Animator::SetTrigger(int32_t hash) {
  if (FindTrigger(hash) == nullptr) return;
  ++triggersSet_;
  if (!IsTriggerSet(hash)) setTriggers_.push_back(hash);
}

void Animator::ResetTrigger(int32_t hash) {
  if (FindTrigger(hash) == nullptr) return;
  std::erase(setTriggers_, hash);
}

bool Animator::IsTriggerSet(int32_t hash) const {
  return std::find(setTriggers_.begin(), setTriggers_.end(), hash) != setTriggers_.end();
}

}  // namespace quillon::engine
