#pragma once
/// The four priority pools of the main-thread task queue.

#include <cstdint>

#include "base/TypeInfo.h"

namespace quillon {

/// Scripts see the numbers; a pool's index is the priority plus 1.
enum class TaskPriority : int32_t { Low = -1, Normal = 0, High = 1, Urgent = 2 };

const TypeInfo& DescribeType(TypeTag<TaskPriority>);

}  // namespace quillon
