#pragma once
/// The wraps of the runtime core's types that the scripts reach, registered by group Quillon.

#include "platform/lua/Binder.h"

namespace quillon {

/// Quillon.TaskPriority, the task queue's pools.
struct Quillon_TaskPriorityWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.TimeTool, the clock and date functions.
struct Quillon_TimeToolWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.UpdateQueue, the update loop's queues.
struct Quillon_UpdateQueueWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
