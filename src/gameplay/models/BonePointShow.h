#pragma once
/// A development aid that shows a model's bones and attachment points in a scene view.

#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/frame/Gizmos.h"

namespace quillon {

/// Under the direct child "Bip001", every active node whose name starts with "point_" is a point and every
/// other one a bone, the child included; found when enabled. Bones show as yellow wire spheres of
/// `radius`, points as green wire cubes of edge `radius`. Main thread.
class BonePointShow final : public Extends<BonePointShow, engine::Behaviour>, public engine::GizmoSource {
 public:
  static const TypeInfo& StaticType();

  float radius = 0.01f;
  engine::Vector3 cubeSize{0.01f, 0.01f, 0.01f};
  std::vector<Ref<engine::Transform>> bones;
  std::vector<Ref<engine::Transform>> points;
  int32_t boneCount = 0;
  int32_t pointCount = 0;

  void OnEnable() override;
  void OnDrawGizmos() override;
};

}  // namespace quillon
