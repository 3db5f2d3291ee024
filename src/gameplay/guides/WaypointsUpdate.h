#pragma once
/// A guide line on the ground from a moving start to a destination: a navigation path, optionally
/// subdivided and draped onto the terrain, or a straight line when the ends are close.

#include <cstdint>
#include <vector>

#include "platform/engine/math/LayerMask.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/navigation/NavMeshPath.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/renderer/LineRenderer.h"

namespace quillon {

/// Lives beside a line renderer and redraws it every frame. It searches again only when an end has moved
/// by distanceThreshold; a failed search leaves the last line on screen. Main thread.
class WaypointsUpdate final : public Extends<WaypointsUpdate, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  bool isAutoFinding = true;       ///< false: always the straight line
  int32_t count = 0;               ///< points of the last path line drawn
  float height = 0.2f;             ///< lift above the ground
  float distanceThreshold = 0.5f;  ///< closer ends draw straight; smaller moves reuse the last search
  bool enableSmoothLine = false;   ///< subdivide and drape the path
  float splitLength = 0.5f;        ///< spacing of the subdivision; 0 or less subdivides nothing
  engine::LayerMask terrainMask;   ///< what the draping ray hits; "Terrain" when 0 at start

  void SetStartTransform(const Ref<engine::Transform>& start) { startTransform_ = start; }
  void SetEndTransform(const Ref<engine::Transform>& end) { endTransform_ = end; }
  /// A fixed destination; lets go of the end object.
  void SetEndPosition(engine::Vector3 position);
  /// The end object's position when there is one, else the fixed point.
  engine::Vector3 GetEndPosition() const;

  void Start() override;
  void Update() override;

 private:
  void StepPath(engine::Vector3 start, engine::Vector3 end);
  void StraightLine();
  void MoveEnds();
  /// Takes the path's corners with their ends on the start and the end; false, after drawing a straight
  /// line, when the path has fewer than two.
  bool TakeCorners();
  void SmoothLine();
  void SimpleLine();

  Ref<engine::NavMeshPath> navMeshPath_;
  Ref<engine::LineRenderer> lineRenderer_;
  Ref<engine::Transform> startTransform_;
  Ref<engine::Transform> endTransform_;
  engine::Vector3 endPosition_;
  engine::Vector3 lastFindingStart_;
  engine::Vector3 lastFindingEnd_;
  std::vector<engine::Vector3> corners_;
  std::vector<engine::Vector3> smoothPoints_;
};

}  // namespace quillon
