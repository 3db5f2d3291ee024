/*
 * Keeps a clip's curves as a flat list of bindings that is searched from the front by path, type
 * address and property name. Each SetCurve call and the destruction of the clip advance the
 * revision, so holders of resolved targets know to bind again.
 */
#include "platform/engine/animation/AnimationClip.h"

#include <algorithm>

namespace quillon::engine {

const TypeInfo& AnimationClip::StaticType() {
  static const TypeInfo type = ClassBuilder<AnimationClip, Asset>("Engine.AnimationClip").Build();
  return type;
}

void AnimationClip::SetCurve(const std::string& relativePath, const TypeInfo& type,
                             const std::string& propertyName, Ref<AnimationCurve> curve) {
  ++revision_;
  const auto same = [&](const Binding& binding) {
    return binding.path == relativePath && binding.type == &type && binding.propertyName == propertyName;
  };
  const auto found = std::find_if(bindings_.begin(), bindings_.end(), same);
  if (!curve) {
    if (found != bindings_.end()) bindings_.erase(found);
  } else if (found != bindings_.end()) {
    found->curve = std::move(curve);
  } else {
    bindings_.push_back({relativePath, &type, propertyName, std::move(curve)});
  }
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
  // The sort is stable, so events with equal times keep the order in which they were given.
  std::stable_sort(events.begin(), events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  events_ = std::move(events);
}

float AnimationClip::length() const {
  if (bindings_.empty()) return emptyLength;
  float end = 0;
  for (const Binding& binding : bindings_) {
    // SetCurve erases on a null curve and never stores one, so the pointer needs no check here.
    // Curves ending at 0.8 and 1.2 give 1.2.
    for (const Keyframe& key : binding.curve->keys) end = std::max(end, key.time);
  }
  return end;
}

void AnimationClip::OnDestroyed() {
  bindings_.clear();
  events_.clear();
  ++revision_;
  Asset::OnDestroyed();
}

}  // namespace quillon::engine
