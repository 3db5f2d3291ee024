#pragma once
/// The wraps of the runtime core's types that the scripts reach, registered by group Quillon.

#include "platform/lua/Binder.h"

namespace quillon {

/// Quillon.EventDispatcher, the bridge to the scripts' one event function.
struct Quillon_EventDispatcherWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.LogHandler, the log sink.
struct Quillon_LogHandlerWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.Singleton_Quillon_TaskManager, the task queue's singleton base.
struct Quillon_Singleton_Quillon_TaskManagerWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.TaskManager, the main thread's task queue.
struct Quillon_TaskManagerWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.TaskPriority, the task queue's pools.
struct Quillon_TaskPriorityWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.TimeTool, the clock and date functions.
struct Quillon_TimeToolWrap {
  static void Register(lua::Binder& binder);
};
/// System.DateTime, the calendar value the time tools read and give.
struct System_DateTimeWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.TableToDic, the splitter of flat table text.
struct Quillon_TableToDicWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.TransformKeyValue, one entry of a transform map (group QuillonArt).
struct Quillon_TransformKeyValueWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.TransformMap, named transforms fetched as one table (group QuillonArt).
struct Quillon_TransformMapWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.UpdateQueue, the update loop's queues.
struct Quillon_UpdateQueueWrap {
  static void Register(lua::Binder& binder);
};

/// Quillon.UpdateBehaviour, the components that join an update queue.
struct Quillon_UpdateBehaviourWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.UpdateBehaviourAtEnable.
struct Quillon_UpdateBehaviourAtEnableWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.UpdateBehaviourAtStart.
struct Quillon_UpdateBehaviourAtStartWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
