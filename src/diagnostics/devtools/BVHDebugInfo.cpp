/*
 * Registers a plain record of hierarchy bounds, split and counts as an engine behaviour, binding
 * each field name to the member that holds it; no code here computes the values.
 */
#include "diagnostics/devtools/BVHDebugInfo.h"

namespace quillon {

const TypeInfo& BVHDebugInfo::StaticType() {
  // The descriptor is built on the first call and the same one is returned afterwards. The
  // collider list has no entry here.
  static const TypeInfo type = ClassBuilder<BVHDebugInfo, engine::Behaviour>("Quillon.BVHDebugInfo")
                                   .Field("min", &BVHDebugInfo::min)
                                   .Field("max", &BVHDebugInfo::max)
                                   .Field("splitPos", &BVHDebugInfo::splitPos)
                                   .Field("splitAxis", &BVHDebugInfo::splitAxis)
                                   .Field("numLeaf", &BVHDebugInfo::numLeaf)
                                   .Field("numNode", &BVHDebugInfo::numNode)
                                   .Field("maxDepth", &BVHDebugInfo::maxDepth)
                                   .Field("frontCollider", &BVHDebugInfo::frontCollider)
                                   .Field("backCollider", &BVHDebugInfo::backCollider)
                                   .Build();
  return type;
}

}  // namespace quillon
