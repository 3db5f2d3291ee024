#pragma once
/// Levels of detail: which renderers draw at which size on screen.

#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/render/renderer/Renderer.h"

namespace quillon::engine {

/// One level: drawn while the group's height on screen, as a share of the screen's, is at least
/// `screenRelativeTransitionHeight`.
struct LOD {
  float screenRelativeTransitionHeight = 0;
  float fadeTransitionWidth = 0;
  std::vector<Ref<Renderer>> renderers;  ///< null entries allowed
};

/// Levels run from the most detailed; below the last level's height nothing draws. A camera draws the
/// renderers of the one level it selects and none of the others'. Main thread.
class LODGroup final : public Extends<LODGroup, Component> {
 public:
  static const TypeInfo& StaticType();

  LODGroup();
  LODGroup(const LODGroup& other);
  ~LODGroup() override;

  /// Every live group, in the order made.
  static const std::vector<LODGroup*>& All();

  bool enabled = true;
  /// The group's size and centre in its object's space; RecalculateBounds fits them to the renderers.
  float size = 1;
  Vector3 localReferencePoint;

  const std::vector<LOD>& GetLODs() const noexcept { return lods_; }
  void SetLODs(std::vector<LOD> lods) { lods_ = std::move(lods); }
  int32_t LodCount() const noexcept { return static_cast<int32_t>(lods_.size()); }
  void RecalculateBounds();
  /// Draws only that level whatever the distance; a negative index returns to the normal choice.
  void ForceLOD(int32_t index) { forced_ = index; }

  /// The level a camera at `cameraPosition` with vertical field of view `fieldOfView` (degrees; for an
  /// orthographic camera pass its size and `orthographic`) draws, scaled by `lodBias`; -1 for none.
  int32_t SelectLevel(Vector3 cameraPosition, float fieldOfView, bool orthographic, float orthographicSize,
                      float lodBias) const;

 protected:
  void OnDestroyed() override;

 private:
  std::vector<LOD> lods_;
  int32_t forced_ = -1;
};

const TypeInfo& DescribeType(TypeTag<LOD>);

}  // namespace quillon::engine
