#pragma once
/// A bounding-volume-hierarchy debug record, held for inspection; it has no behaviour.

#include <cstdint>
#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

class BVHDebugInfo final : public Extends<BVHDebugInfo, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// One collider of the hierarchy: its bounds now and as first built.
  struct ColliderInfo {
    int32_t id = 0;
    engine::Vector3 min, max, originMin, originMax;
  };

  engine::Vector3 min, max;
  float splitPos = 0;
  float splitAxis = 0;
  int32_t numLeaf = 0;
  int32_t numNode = 0;
  int32_t maxDepth = 0;
  int32_t frontCollider = 0;
  int32_t backCollider = 0;
  std::vector<ColliderInfo> colliders;
};

}  // namespace quillon
