/*
 * Tracks which clip an object plays and how far a cross-fade has come. CrossFade sets the pair of
 * clips and restarts the timer, and Update moves the timer on.
 */
#include "platform/gpuanim/InstancedAnimator.h"

#include <algorithm>

#include "platform/engine/frame/Time.h"
#include "platform/engine/object/GameObject.h"
#include "platform/gpuanim/InstancedAnimationManager.h"

namespace quillon::gpuanim {

const TypeInfo& InstancedAnimator::StaticType() {
  static const TypeInfo type = ClassBuilder<InstancedAnimator, engine::Behaviour>("GpuAnim.InstancedAnimator")
                                   .Field("animations", &InstancedAnimator::animations)
                                   .Build();
  return type;
}

// With repeated names the first one wins; the comparison is exact, including case.
int32_t InstancedAnimator::FindAnimation(std::string_view name) const {
  const auto found = std::find(animations.begin(), animations.end(), name);
  return found == animations.end() ? -1 : static_cast<int32_t>(found - animations.begin());
}

void InstancedAnimator::CrossFade(int32_t index, float seconds) {
  if (index < 0 || index >= static_cast<int32_t>(animations.size())) return;
  // Saved before current_ is overwritten. A fade begun during another drops the older clip and
  // counts from 0 again.
  previous_ = current_;
  current_ = index;
  fadeLength_ = std::max(0.0f, seconds);
  fadeElapsed_ = 0;
}

std::string InstancedAnimator::CurrentAnimation() const {
  return current_ < 0 ? std::string() : animations[static_cast<size_t>(current_)];
}

void InstancedAnimator::OnEnable() { InstancedAnimationManager::Instance()->AddInstance(RefTo(this)); }

void InstancedAnimator::OnDisable() { InstancedAnimationManager::Instance()->RemoveInstance(this); }

void InstancedAnimator::Update() {
  // Capped at the length, so the weight ends at exactly 1: after 0.1 s of a 0.5 s fade it is 0.2.
  if (fadeElapsed_ < fadeLength_)
    fadeElapsed_ = std::min(fadeLength_, fadeElapsed_ + engine::Time::DeltaTime());
}

}  // namespace quillon::gpuanim
