#pragma once
/// The slot a per-frame callback runs in.

#include <cstdint>

#include "base/TypeInfo.h"

namespace quillon {

/// Scripts see the numbers. Update and Update2 run each frame, FixedUpdate and FixedUpdate2 each physics
/// step, the LateUpdate queues after each frame, each group in this order.
enum class UpdateQueue : int32_t {
  None = 0,  ///< not registered
  Update = 1,
  Update2 = 2,
  FixedUpdate = 3,
  FixedUpdate2 = 4,
  LateUpdate = 5,
  LateUpdate2 = 6,
  LateUpdate3 = 7,
  Count = 8,  ///< the number of values; not a queue
};

const TypeInfo& DescribeType(TypeTag<UpdateQueue>);

}  // namespace quillon
