#pragma once
/// Short pieces of work run on the main thread once per frame, highest priority first, within a time
/// budget; what does not fit waits for the next frame.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "core/singleton/Singleton.h"
#include "core/tasks/TaskAction.h"
#include "core/tasks/TaskPriority.h"

namespace quillon::lua {
class LuaFunction;
}

namespace quillon {

/// The one queue is Singleton<TaskManager>::Instance(). A pass runs the pools from Urgent down to Low;
/// tasks added to the running pool or a lower one during the pass can still run in it, tasks added to a
/// higher pool wait for the next frame. At least one task runs in every pass that finds one. A task may
/// add, cancel, clear, run a nested pass or drop the queue: no task runs twice and the queue lives until
/// the pass returns. Main thread only; other threads hand work over through AsyncTaskManager.
class TaskManager final : public Extends<TaskManager, Singleton<TaskManager>> {
 public:
  static const TypeInfo& StaticType();
  static constexpr int32_t kPoolCount = 4;

  TaskManager();
  ~TaskManager() override;

  /// Queues the task and returns its id, counting from 1 for the life of the queue. A priority outside
  /// Low..Urgent throws IndexError.
  int64_t Add(TaskAction task, TaskPriority priority = TaskPriority::Normal);
  /// The task is skipped when its turn comes; an id that is not queued is forgotten at the next pass that
  /// leaves every pool empty.
  void Cancel(int64_t id);

  /// One pass within the budget `maxTickTimePerFrame`.
  void Update();
  /// One pass within `maxTickTime` seconds.
  void Update(float maxTickTime);

  /// Drops the pool's tasks without running them; cancellations stay.
  void Clear(TaskPriority priority);
  /// Clears every pool, then forgets every cancellation.
  void ClearAll();

  int32_t GetPoolCount() const { return kPoolCount; }
  int32_t GetPoolTaskCount(TaskPriority priority) const;
  int32_t GetTotalTaskCount() const;

  /// The per-frame budget in seconds, 0.1 by default; scripts may change it.
  float maxTickTimePerFrame = 0.1f;

  /// A task that calls the Lua function without arguments, on the queue of Instance(); its Lua error is
  /// logged like any task's exception.
  static int64_t AddTask(Ref<lua::LuaFunction> task, TaskPriority priority = TaskPriority::Normal);
  static void CancelTask(int64_t id) { Instance()->Cancel(id); }

  static int32_t PriorityToIndex(TaskPriority priority);
  static TaskPriority IndexToPriority(int32_t index) { return static_cast<TaskPriority>(index - 1); }

 private:
  struct TaskNode {
    int64_t id = 0;
    TaskPriority priority = TaskPriority::Normal;
    TaskAction action;
  };
  // Nodes before `head` have been handled in the running pass; they are recycled when it ends.
  struct Pool {
    std::vector<std::unique_ptr<TaskNode>> nodes;
    size_t head = 0;
    size_t Pending() const { return nodes.size() - head; }
  };

  Pool& PoolOf(TaskPriority priority);
  const Pool& PoolOf(TaskPriority priority) const;
  /// Runs the pool's tasks; false when the budget stopped it.
  bool UpdateTasks(Pool& pool, int64_t startTime, int64_t duration);
  void RunNode(TaskNode& node);
  void RecycleHandled();
  void Recycle(std::unique_ptr<TaskNode> node);
  bool AllPoolsEmpty() const;

  std::array<Pool, kPoolCount> taskPools_;
  std::unordered_set<int64_t> cancelledSet_;
  std::vector<std::unique_ptr<TaskNode>> recycleStack_;
  int64_t idCounter_ = 0;
  int passDepth_ = 0;
};

}  // namespace quillon
