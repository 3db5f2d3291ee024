/*
 * Reports when bounding spheres enter or leave a camera's view. Each group enters a static list on
 * construction, and EvaluateAll tests the spheres of the groups in it against their camera's
 * frustum planes, calling the listener only for those that changed. The last results stay in
 * visible_, which IsVisible and QueryIndices read without testing again.
 */
#include "platform/engine/render/camera/CullingGroup.h"

#include <algorithm>

#include "base/Error.h"
#include "base/Text.h"
#include "platform/engine/log/Debug.h"

namespace quillon::engine {

namespace {

std::vector<CullingGroup*>& Groups() {
  static std::vector<CullingGroup*> groups;
  return groups;
}

bool SphereInside(const FrustumPlanes& planes, const BoundingSphere& sphere) {
  for (const Plane& plane : planes) {
    // A sphere is out only when wholly behind one plane: with radius 2, a distance of -1.5 still
    // counts as inside and -2.5 does not.
    if (plane.GetDistanceToPoint(sphere.position) < -sphere.radius) return false;
  }
  return true;
}

}  // namespace

const TypeInfo& BoundingSphereArray::StaticType() {
  static const TypeInfo type =
      ClassBuilder<BoundingSphereArray, Object>("Engine.BoundingSphereArray").Build();
  return type;
}

const TypeInfo& CullingGroup::StaticType() {
  static const TypeInfo type = ClassBuilder<CullingGroup, Object>("Engine.CullingGroup")
                                   .Field("targetCamera", &CullingGroup::targetCamera)
                                   .Field("enabled", &CullingGroup::enabled)
                                   .Build();
  return type;
}

CullingGroup::CullingGroup() { Groups().push_back(this); }

CullingGroup::~CullingGroup() { std::erase(Groups(), this); }

bool CullingGroup::IsVisible(int32_t index) const {
  if (index < 0 || index >= count_) {
    throw IndexError("sphere " + ToText(index) + " is outside the group's " + ToText(count_));
  }
  // Before the first evaluation visible_ is empty, and spheres read as hidden.
  return static_cast<size_t>(index) < visible_.size() && visible_[static_cast<size_t>(index)] != 0;
}

int32_t CullingGroup::QueryIndices(bool visible, std::span<int32_t> result, int32_t firstIndex) const {
  size_t written = 0;
  for (int32_t i = std::max(firstIndex, 0); i < count_ && written < result.size(); ++i) {
    const bool shown = static_cast<size_t>(i) < visible_.size() && visible_[static_cast<size_t>(i)] != 0;
    if (shown == visible) result[written++] = i;
  }
  return static_cast<int32_t>(written);
}

void CullingGroup::Release() {
  released_ = true;
  targetCamera = nullptr;
  spheres_ = nullptr;
  onStateChanged = nullptr;
  visible_.clear();
}

void CullingGroup::EvaluateAll() {
  // Held while evaluated: a listener may drop the last reference to its own group or to others.
  std::vector<Ref<CullingGroup>> groups;
  for (CullingGroup* group : Groups()) {
    // A group with no references has no owner to share it with, so it is left out.
    if (group->RefCount() > 0) groups.push_back(RefTo(group));
  }
  for (const Ref<CullingGroup>& group : groups) {
    try {
      group->Evaluate();
    } catch (const std::exception& error) {
      Debug::LogException(error, group);
    }
  }
}

void CullingGroup::Evaluate() {
  if (released_ || !enabled || !targetCamera || !spheres_) return;
  const FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(*targetCamera);
  // Keeps the array alive if a listener replaces it, and lets the check below notice the change.
  const Ref<BoundingSphereArray> spheres = spheres_;
  // With a count of 10 and 6 spheres, only 6 are tested.
  const size_t count = std::min(static_cast<size_t>(count_), spheres->spheres.size());
  visible_.resize(static_cast<size_t>(count_), 0);
  for (size_t i = 0; i < count && !released_; ++i) {
    const bool now = SphereInside(planes, spheres->spheres[i]);
    const bool before = visible_[i] != 0;
    if (now == before) continue;
    // Stored before the call, so a listener that asks IsVisible gets the new state.
    visible_[i] = now ? 1 : 0;
    if (onStateChanged) {
      // The copy survives a listener that clears or replaces onStateChanged while running.
      const Delegate<void(const CullingGroupEvent&)> listener = onStateChanged;
      listener(CullingGroupEvent{static_cast<int32_t>(i), now, before});
      if (spheres_ != spheres || visible_.size() < count) return;  // the listener changed the group
    }
  }
}

}  // namespace quillon::engine
