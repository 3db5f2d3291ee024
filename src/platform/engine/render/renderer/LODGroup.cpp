/*
 * Chooses which level of detail a camera draws, from the share of the screen's height the group
 * covers. Groups enter a common list when constructed and leave it when destroyed, and All hands
 * that list out. RecalculateBounds stores the size and centre in the object's space, and
 * SelectLevel applies the transform again before comparing with the levels' thresholds.
 */
#include "platform/engine/render/renderer/LODGroup.h"

#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

const TypeInfo& LODGroup::StaticType() {
  static const TypeInfo type = ClassBuilder<LODGroup, Component>("Engine.LODGroup")
                                   .Field("enabled", &LODGroup::enabled)
                                   .Field("size", &LODGroup::size)
                                   .Field("localReferencePoint", &LODGroup::localReferencePoint)
                                   .Field("lods", &LODGroup::lods_, FieldFlags::SerializeField)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<LOD>) {
  static const TypeInfo type =
      StructBuilder<LOD>("Engine.LOD")
          .Field("screenRelativeTransitionHeight", &LOD::screenRelativeTransitionHeight)
          .Field("fadeTransitionWidth", &LOD::fadeTransitionWidth)
          .Field("renderers", &LOD::renderers)
          .Build();
  return type;
}

namespace {

// A static inside the function exists from the first use on, whatever the order of start-up. The
// pointers own nothing, so a group must take itself out before its memory goes.
std::vector<LODGroup*>& Groups() {
  static std::vector<LODGroup*> groups;
  return groups;
}

}  // namespace

LODGroup::LODGroup() { Groups().push_back(this); }

// A copy has to register itself as well. It takes over the forced level and refers to the same
// renderers as the original.
LODGroup::LODGroup(const LODGroup& other)
    : Extends(other),
      enabled(other.enabled),
      size(other.size),
      localReferencePoint(other.localReferencePoint),
      lods_(other.lods_),
      forced_(other.forced_) {
  Groups().push_back(this);
}

// After OnDestroyed the group is no longer listed and this erase finds nothing, so both may run.
LODGroup::~LODGroup() { std::erase(Groups(), this); }

const std::vector<LODGroup*>& LODGroup::All() { return Groups(); }

void LODGroup::RecalculateBounds() {
  bool any = false;
  Bounds box;
  for (const LOD& lod : lods_) {
    for (const Ref<Renderer>& renderer : lod.renderers) {
      if (!renderer) continue;
      // The first renderer's box starts the union, because starting from a default box could take
      // in space that no renderer covers.
      if (any) {
        box.Encapsulate(renderer->GetBounds());
      } else {
        box = renderer->GetBounds();
        any = true;
      }
    }
  }
  // Without any renderer the size and reference point stay as they were.
  if (!any) return;
  Ref<Transform> transform = GetTransform();
  localReferencePoint = transform->InverseTransformPoint(box.center);
  const Vector3 scale = transform->LossyScale();
  const float largestScale =
      Mathf::Max(Mathf::Max(Mathf::Abs(scale.x), Mathf::Abs(scale.y)), Mathf::Abs(scale.z));
  const Vector3 extent = box.Size();
  const float largestSide = Mathf::Max(Mathf::Max(extent.x, extent.y), extent.z);
  // The scale is divided out because SelectLevel multiplies by it again: a largest side of 6 under
  // the scale (1, -3, 2) is stored as 2. A scale of zero skips the division.
  size = largestScale > 0.0f ? largestSide / largestScale : largestSide;
}

int32_t LODGroup::SelectLevel(Vector3 cameraPosition, float fieldOfView, bool orthographic,
                              float orthographicSize, float lodBias) const {
  if (lods_.empty()) return -1;
  // A forced index past the last level draws nothing; it does not fall back to the choice by
  // height.
  if (forced_ >= 0) return forced_ < LodCount() ? forced_ : -1;
  Ref<Transform> transform = GetTransform();
  const Vector3 scale = transform->LossyScale();
  const float worldSize =
      size * Mathf::Max(Mathf::Max(Mathf::Abs(scale.x), Mathf::Abs(scale.y)), Mathf::Abs(scale.z));
  float height;
  if (orthographic) {
    // The orthographic size is half the view's height, so a group 2 units large in a camera of
    // size 5 covers 2 / 10 = 0.2 of it.
    height = orthographicSize > 0.0f ? worldSize / (2.0f * orthographicSize) : Mathf::Infinity;
  } else {
    const float distance = Vector3::Distance(cameraPosition, transform->TransformPoint(localReferencePoint));
    const float halfAngle = Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // The view is 2 * distance * tan(half the angle) high at the group: at 90 degrees and distance
    // 10 that is 20, so a size of 2 gives 0.1. A camera exactly at the reference point gets
    // infinity in place of a division by zero.
    height =
        distance > 0.0f && halfAngle > 0.0f ? worldSize / (2.0f * distance * halfAngle) : Mathf::Infinity;
  }
  height *= lodBias;
  for (size_t level = 0; level < lods_.size(); ++level) {
    // The first match wins, so thresholds must fall from level to level. With 0.6, 0.3 and 0.1, a
    // height of 0.4 selects level 1 and 0.05 selects none.
    if (height >= lods_[level].screenRelativeTransitionHeight) return static_cast<int32_t>(level);
  }
  return -1;
}

void LODGroup::OnDestroyed() {
  std::erase(Groups(), this);
  lods_.clear();
  Component::OnDestroyed();
}

}  // namespace quillon::engine
