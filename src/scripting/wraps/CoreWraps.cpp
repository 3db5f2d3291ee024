#include "scripting/wraps/CoreWraps.h"

#include "core/events/EventDispatcher.h"
#include "core/log/LogHandler.h"
#include "core/loop/UpdateBehaviour.h"
#include "core/loop/UpdateQueue.h"
#include "core/tasks/TaskManager.h"
#include "core/tasks/TaskPriority.h"
#include "core/time/TimeTool.h"
#include "platform/lua/ClassScope.h"
#include "platform/lua/LuaRef.h"

namespace quillon {
namespace {
// Scripts hand over owned strings; the tool reads views.
std::string ToLocalTime(double time, std::string format) { return TimeTool::ToLocalTime(time, format); }

// Scripts pass the event's arguments as they come; the dispatcher takes them as one list.
void Emit(lua::Params<Variant> arguments) {
  EventDispatcher::Emit(std::span<const Variant>(arguments.values));
}

using TaskSingleton = Singleton<TaskManager>;
Ref<TaskManager> TaskManagerInstance() { return TaskSingleton::Instance(); }

// Scripts add a Lua function; the priority may be left out.
int64_t AddTask(Ref<lua::LuaFunction> task) { return TaskManager::AddTask(std::move(task)); }
int64_t AddTaskAt(Ref<lua::LuaFunction> task, TaskPriority priority) {
  return TaskManager::AddTask(std::move(task), priority);
}
using UpdateWithBudget = void (TaskManager::*)(float);
using UpdateOnce = void (TaskManager::*)();
}  // namespace

void Quillon_EventDispatcherWrap::Register(lua::Binder& binder) {
  binder.StaticLibrary("EventDispatcher")
      .Function("SetLuaDispatcher", &EventDispatcher::SetLuaDispatcher)
      .Function("ClearLuaDispatcher", &EventDispatcher::ClearLuaDispatcher)
      .Function("Emit", &Emit)
      .End();
}

void Quillon_LogHandlerWrap::Register(lua::Binder& binder) {
  binder.Class<LogHandler>("LogHandler")
      .Method("Close", &LogHandler::Close)
      .Method("AddErrorLog", &LogHandler::AddErrorLog)
      .Method("ClearErrorLog", &LogHandler::ClearErrorLog)
      .Method("GetCurLogSize", &LogHandler::GetCurLogSize)
      .Method("Flush", &LogHandler::Flush)
      .Constructor<Ref<ILogStream>, bool>()
      .Getter("logStream", &LogHandler::LogStream)
      .Property("enableDefaultLog", &LogHandler::EnableDefaultLog, &LogHandler::SetEnableDefaultLog)
      .Getter("errorLogCount", &LogHandler::errorLogCount)
      .Constant("maxVisibleErrorLogLines", LogHandler::maxVisibleErrorLogLines)
      .End();
}

void Quillon_Singleton_Quillon_TaskManagerWrap::Register(lua::Binder& binder) {
  binder.Class<TaskSingleton>("Singleton_Quillon_TaskManager")
      .Function("HasInstance", &TaskSingleton::HasInstance)
      .Function("ClearInstance", &TaskSingleton::ClearInstance)
      .StaticProperty("instance", &TaskManagerInstance)
      .End();
}

void Quillon_TaskManagerWrap::Register(lua::Binder& binder) {
  binder.Class<TaskManager, TaskSingleton>("TaskManager")
      .Function("AddTask", &AddTask, &AddTaskAt)
      .Function("CancelTask", &TaskManager::CancelTask)
      .Method("GetPoolCount", &TaskManager::GetPoolCount)
      .Method("GetTotalTaskCount", &TaskManager::GetTotalTaskCount)
      .Method("GetPoolTaskCount", &TaskManager::GetPoolTaskCount)
      .Method("Cancel", &TaskManager::Cancel)
      .Method("Clear", &TaskManager::Clear)
      .Method("ClearAll", &TaskManager::ClearAll)
      .Method("Update", static_cast<UpdateOnce>(&TaskManager::Update),
              static_cast<UpdateWithBudget>(&TaskManager::Update))
      .Constructor<>()
      .Variable("maxTickTimePerFrame", &TaskManager::maxTickTimePerFrame)
      .End();
}

void Quillon_TaskPriorityWrap::Register(lua::Binder& binder) { binder.Enum<TaskPriority>("TaskPriority"); }

void Quillon_TimeToolWrap::Register(lua::Binder& binder) {
  binder.StaticLibrary("TimeTool")
      .Function("GetTimeMills", &TimeTool::GetTimeMills)
      .Function("GetTimeMillsOffSet", &TimeTool::GetTimeMillsOffSet)
      .Function("GetCurTimeStamp", &TimeTool::GetCurTimeStamp)
      .Function("GetCurTimeStampMs", &TimeTool::GetCurTimeStampMs)
      .Function("GetTimes", &TimeTool::GetTimes)
      .Function("GetTicks", &TimeTool::GetTicks)
      .Function("GetTicksMs", &TimeTool::GetTicksMs)
      .Function("GetTimeZone", &TimeTool::GetTimeZone)
      .Function("ToLocalTime", &ToLocalTime)
      .Function("ToLocalTimeNoFormat", &TimeTool::ToLocalTimeNoFormat)
      .End();
}

void Quillon_UpdateQueueWrap::Register(lua::Binder& binder) { binder.Enum<UpdateQueue>("UpdateQueue"); }

void Quillon_UpdateBehaviourWrap::Register(lua::Binder& binder) {
  binder.Class<UpdateBehaviour, engine::Behaviour>("UpdateBehaviour")
      .Method("StartUpdate", &UpdateBehaviour::StartUpdate)
      .Method("StopUpdate", &UpdateBehaviour::StopUpdate)
      .Method("SetUpdateQueue", &UpdateBehaviour::SetUpdateQueue)
      .Method("SetCurrentUpdateQueue", &UpdateBehaviour::SetCurrentUpdateQueue)
      .Method("GetRecommendedUpdateQueue", &UpdateBehaviour::GetRecommendedUpdateQueue)
      .Variable("updateQueue", &UpdateBehaviour::updateQueue)
      .Getter("currentUpdateQueue", &UpdateBehaviour::CurrentUpdateQueue)
      .Getter("isUpdating", &UpdateBehaviour::IsUpdating)
      .End();
}

void Quillon_UpdateBehaviourAtEnableWrap::Register(lua::Binder& binder) {
  binder.Class<UpdateBehaviourAtEnable, UpdateBehaviour>("UpdateBehaviourAtEnable").End();
}

void Quillon_UpdateBehaviourAtStartWrap::Register(lua::Binder& binder) {
  binder.Class<UpdateBehaviourAtStart, UpdateBehaviour>("UpdateBehaviourAtStart").End();
}

}  // namespace quillon
