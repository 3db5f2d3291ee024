#pragma once
/// How dynamic shadows are made, and the levels at which casters cast.

#include <cstdint>

#include "base/TypeInfo.h"

namespace quillon {

enum class ShadowRenderType : int32_t {
  NoShadow = 0,
  ShadowMap = 1,
  Projector = 2,
  ProjectorCommandBuff = 3
};

/// A caster casts while the manager's level is at least its own.
enum class ShadowRenderLevel : int32_t {
  Always = 0,
  VeryLow = 1,
  Low = 2,
  Middle = 3,
  High = 4,
  VeryHigh = 5,
  Never = 6
};

const TypeInfo& DescribeType(TypeTag<ShadowRenderType>);
const TypeInfo& DescribeType(TypeTag<ShadowRenderLevel>);

}  // namespace quillon
