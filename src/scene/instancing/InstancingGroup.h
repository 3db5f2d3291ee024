#pragma once
/// The instanced renderers of one area, grouped by mesh and material into units, with the fade that
/// shows or hides them.

#include <vector>

#include "base/Event.h"
#include "core/loop/UpdateNode.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/renderer/Renderer.h"
#include "scene/geometry/BoundsFast.h"
#include "scene/instancing/InstancingConfig.h"
#include "scene/instancing/InstancingUnit.h"

namespace quillon {

/// A quadtree leaf, the instancing root's merge and a standalone instancing component each own one.
/// While its fade runs the group draws itself from the fade step; otherwise its owner calls ManualUpdate.
/// Main thread.
class InstancingGroup final : public Extends<InstancingGroup, Object> {
 public:
  static const TypeInfo& StaticType();

  explicit InstancingGroup(Ref<InstancingConfig> config);
  ~InstancingGroup() override;

  Ref<InstancingConfig> config;
  /// The world box of every renderer added.
  BoundsFast bounds;
  /// In creation order.
  std::vector<Ref<InstancingUnit>> units;
  /// Raised when a fade ends.
  Event<> fadeFinishEvent;
  bool isCulled = false;
  bool isFadeIn = false;
  /// The fade clock, in LateUpdate2.
  Ref<UpdateNode> updater;

  /// Every renderer on the transform and its active descendants.
  void AddNodeRecursive(const Ref<engine::Transform>& transform);
  /// Adds a mesh renderer with an instancing material, a mesh and no negative scale, and disables it; any
  /// other renderer is left as it is.
  void AddRenderer(const Ref<engine::Renderer>& renderer);
  InstancingUnit& GetOrAddUnit(const Ref<engine::Mesh>& mesh, const Ref<engine::Material>& material);
  void Merge(const InstancingGroup& group);
  /// Empties every unit; the units stay.
  void ClearUnits();
  /// Destroys empty units met from the end once `reserveCount` has run down.
  void RemoveEmptyUnits(int32_t reserveCount);
  /// Draws every unit unless a fade runs (the fade draws).
  void ManualUpdate(float deltaTime);
  int32_t GetUnitCount() const noexcept { return static_cast<int32_t>(units.size()); }
  bool playing() const { return updater->IsPlaying(); }
  /// Destroys every unit and stops the fade.
  void Destroy();
  void UpdateDebugData();

  /// Starts the fade, or only turns it when it runs already.
  void PlayFadeAnimation(bool fadeIn);
  void UpdateFadeAnimation();
  void OnFadeFinish();
};

}  // namespace quillon
