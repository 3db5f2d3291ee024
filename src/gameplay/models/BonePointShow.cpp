/*
 * Collects the active nodes of a skeleton on enable and draws them as gizmos. OnEnable fills both
 * lists afresh and OnDrawGizmos only reads them, so nodes added later show after the next enable.
 */
#include "gameplay/models/BonePointShow.h"

#include "platform/engine/object/GameObject.h"

namespace quillon {

const TypeInfo& BonePointShow::StaticType() {
  static const TypeInfo type = ClassBuilder<BonePointShow, engine::Behaviour>("BonePointShow")
                                   .Field("radius", &BonePointShow::radius, FieldFlags::SerializeField)
                                   .Build();
  return type;
}

void BonePointShow::OnEnable() {
  bones.clear();
  points.clear();
  for (const Ref<engine::Transform>& child : GetTransform()->Children()) {
    if (!child || child->Name() != "Bip001") continue;
    for (const Ref<engine::Transform>& node : child->SelfAndDescendants()) {
      // An inactive parent makes its descendants inactive here too, so a whole switched-off branch
      // is left out.
      if (!node->GetGameObject()->ActiveInHierarchy()) continue;
      (node->Name().starts_with("point_") ? points : bones).push_back(node);
    }
    break;
  }
  boneCount = static_cast<int32_t>(bones.size());
  pointCount = static_cast<int32_t>(points.size());
}

void BonePointShow::OnDrawGizmos() {
  // Set at each draw so that a changed radius shows at once; 0.01 gives cubes 0.01 wide and
  // spheres 0.02 wide.
  cubeSize = {radius, radius, radius};
  engine::Gizmos::SetColor(engine::Color(1, 0.92f, 0.016f, 1));
  for (const Ref<engine::Transform>& bone : bones) {
    if (bone) engine::Gizmos::DrawWireSphere(bone->Position(), radius);
  }
  engine::Gizmos::SetColor(engine::Color(0, 1, 0, 1));
  for (const Ref<engine::Transform>& point : points) {
    if (point) engine::Gizmos::DrawWireCube(point->Position(), cubeSize);
  }
}

}  // namespace quillon
