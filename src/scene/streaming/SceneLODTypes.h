#pragma once
/// The level-of-detail tree an object streams in, and how it shows and hides.

#include <cstdint>

#include "base/TypeInfo.h"

namespace quillon {

/// The quadtree index; NoLOD is never registered.
enum class SceneLODLevel : int32_t { NoLOD = -1, Low = 0, Middle = 1, High = 2 };

/// The reaction to entering and leaving range. Grow and None react like HideRender on a scene object;
/// Grow names the instanced growth of vegetation.
enum class SceneLODExpressType : int32_t { HideRender = 0, HideNode = 1, Dissolve = 2, Grow = 3, None = 4 };

const TypeInfo& DescribeType(TypeTag<SceneLODLevel>);
const TypeInfo& DescribeType(TypeTag<SceneLODExpressType>);

}  // namespace quillon
