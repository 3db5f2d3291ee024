#pragma once
/// The side a game entity plays on.

#include <cstdint>

#include "base/TypeInfo.h"

namespace quillon {

/// Stored and read by the scripts only. CAMP_FREE is 9: saved data and the server use that value.
enum class EntityCamp : int32_t {
  CAMP_PEACE = 0,
  CAMP_DEFENCE = 1,
  CAMP_ATTACK = 2,
  CAMP_ENEMY = 3,
  CAMP_FREE = 9
};
const TypeInfo& DescribeType(TypeTag<EntityCamp>);

}  // namespace quillon
