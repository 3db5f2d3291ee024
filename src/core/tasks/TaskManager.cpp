#include "core/tasks/TaskManager.h"

#include <chrono>

#include "base/Numbers.h"
#include "platform/engine/log/Debug.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

namespace {
// A pass's budget is elapsed time: a step of the wall clock or of the zone must not end or stretch it.
int64_t MonotonicMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

const TypeInfo& DescribeType(TypeTag<TaskPriority>) {
  static const TypeInfo type = EnumBuilder<TaskPriority>("Quillon.TaskPriority")
                                   .Value("Low", TaskPriority::Low)
                                   .Value("Normal", TaskPriority::Normal)
                                   .Value("High", TaskPriority::High)
                                   .Value("Urgent", TaskPriority::Urgent)
                                   .Build();
  return type;
}

const TypeInfo& TaskManager::StaticType() {
  static const TypeInfo type = ClassBuilder<TaskManager, Singleton<TaskManager>>("Quillon.TaskManager")
                                   .Field("maxTickTimePerFrame", &TaskManager::maxTickTimePerFrame)
                                   .Build();
  return type;
}

TaskManager::TaskManager() {
  for (Pool& pool : taskPools_) pool.nodes.reserve(16);
}

TaskManager::~TaskManager() = default;

int32_t TaskManager::PriorityToIndex(TaskPriority priority) {
  const int32_t index = static_cast<int32_t>(priority) + 1;
  if (index < 0 || index >= kPoolCount) throw IndexError("task priority out of range");
  return index;
}

TaskManager::Pool& TaskManager::PoolOf(TaskPriority priority) {
  return taskPools_[static_cast<size_t>(PriorityToIndex(priority))];
}
const TaskManager::Pool& TaskManager::PoolOf(TaskPriority priority) const {
  return taskPools_[static_cast<size_t>(PriorityToIndex(priority))];
}

int64_t TaskManager::Add(TaskAction task, TaskPriority priority) {
  Pool& pool = PoolOf(priority);
  std::unique_ptr<TaskNode> node;
  if (recycleStack_.empty()) {
    node = std::make_unique<TaskNode>();
  } else {
    node = std::move(recycleStack_.back());
    recycleStack_.pop_back();
  }
  node->id = ++idCounter_;
  node->priority = priority;
  node->action = std::move(task);
  const int64_t id = node->id;
  pool.nodes.push_back(std::move(node));
  return id;
}

void TaskManager::Cancel(int64_t id) { cancelledSet_.insert(id); }

int64_t TaskManager::AddTask(Ref<lua::LuaFunction> task, TaskPriority priority) {
  if (!task) throw NullReferenceError("no Lua function to run");
  return Instance()->Add([task = std::move(task)] { task->Invoke(); }, priority);
}

void TaskManager::Update() { Update(maxTickTimePerFrame); }

void TaskManager::Update(float maxTickTime) {
  Ref<TaskManager> keep = RefTo(this);  // a task may drop the singleton
  const int64_t duration = SaturatingCast<int64_t>(maxTickTime * 1000.0f);
  const int64_t startTime = MonotonicMilliseconds();
  ++passDepth_;
  bool drained = true;
  for (int32_t index = kPoolCount - 1; index >= 0 && drained; --index) {
    drained = UpdateTasks(taskPools_[static_cast<size_t>(index)], startTime, duration);
  }
  // A pool that ran earlier in the pass may have been given new tasks since, whose cancellations must
  // hold until their turn: forget cancellations only when nothing is left anywhere.
  if (drained && AllPoolsEmpty()) cancelledSet_.clear();
  if (--passDepth_ == 0) RecycleHandled();
}

bool TaskManager::UpdateTasks(Pool& pool, int64_t startTime, int64_t duration) {
  // The length is read before every step, so tasks added to this pool during the pass run in it.
  while (pool.head < pool.nodes.size()) {
    TaskNode& node = *pool.nodes[pool.head++];
    RunNode(node);
    if (MonotonicMilliseconds() - startTime >= duration) return false;
  }
  return true;
}

void TaskManager::RunNode(TaskNode& node) {
  // Moved out before the call, so that a Clear from inside the task cannot destroy the running action.
  TaskAction action = std::move(node.action);
  node.action = nullptr;
  if (cancelledSet_.erase(node.id) > 0 || !action) return;
  try {
    action();
  } catch (const std::exception& error) {
    engine::Debug::LogException(error);
  }
}

void TaskManager::Clear(TaskPriority priority) {
  Pool& pool = PoolOf(priority);
  for (auto& node : pool.nodes) Recycle(std::move(node));
  pool.nodes.clear();
  pool.head = 0;
}

void TaskManager::ClearAll() {
  for (TaskPriority priority :
       {TaskPriority::Low, TaskPriority::Normal, TaskPriority::High, TaskPriority::Urgent}) {
    Clear(priority);
  }
  cancelledSet_.clear();
}

void TaskManager::RecycleHandled() {
  for (Pool& pool : taskPools_) {
    for (size_t i = 0; i < pool.head; ++i) Recycle(std::move(pool.nodes[i]));
    pool.nodes.erase(pool.nodes.begin(), pool.nodes.begin() + static_cast<std::ptrdiff_t>(pool.head));
    pool.head = 0;
  }
}

void TaskManager::Recycle(std::unique_ptr<TaskNode> node) {
  // The action is dropped here, outside any call of it.
  TaskAction dropped = std::move(node->action);
  node->action = nullptr;
  recycleStack_.push_back(std::move(node));
}

bool TaskManager::AllPoolsEmpty() const {
  for (const Pool& pool : taskPools_) {
    if (pool.Pending() > 0) return false;
  }
  return true;
}

int32_t TaskManager::GetPoolTaskCount(TaskPriority priority) const {
  return static_cast<int32_t>(PoolOf(priority).Pending());
}

int32_t TaskManager::GetTotalTaskCount() const {
  int32_t total = 0;
  for (const Pool& pool : taskPools_) total += static_cast<int32_t>(pool.Pending());
  return total;
}

}  // namespace quillon
