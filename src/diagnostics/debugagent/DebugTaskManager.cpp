#include "diagnostics/debugagent/DebugTaskManager.h"

#include "platform/engine/log/Debug.h"

namespace quillon::NetworkDebug {

const TypeInfo& DebugTaskManager::StaticType() {
  static const TypeInfo type =
      ClassBuilder<DebugTaskManager, Object>("Quillon.NetworkDebug.TaskManager").Build();
  return type;
}

void DebugTaskManager::AddTask(Task task) { tasks_.push_back(std::move(task)); }

void DebugTaskManager::Update() {
  if (!currentTask_ && !tasks_.empty()) {
    currentTask_ = std::move(tasks_.front());
    tasks_.pop_front();
  }
  if (!currentTask_) return;
  // Moved out for the step, so that a step that queues more work never runs into its own slot.
  Task task = std::move(currentTask_);
  try {
    if (task()) currentTask_ = std::move(task);
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string("Debug task failed: ") + error.what());
  }
}

}  // namespace quillon::NetworkDebug
