#include "scripting/wraps/CoreWraps.h"

#include "core/events/EventDispatcher.h"
#include "core/log/LogHandler.h"
#include "core/loop/UpdateBehaviour.h"
#include "core/loop/UpdateQueue.h"
#include "core/markers/VariableListScript.h"
#include "core/tasks/TaskManager.h"
#include "core/tasks/TaskPriority.h"
#include "core/time/TimeTool.h"
#include "data/luadata/TableToDic.h"
#include "platform/engine/object/Transform.h"
#include "platform/lua/ClassScope.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

template <>
struct lua::IsBoxed<DateTime> : std::true_type {};
template <>
struct lua::IsBoxed<TransformMap::TransformKeyValue> : std::true_type {};

namespace {
// Scripts hand over owned strings; the tool reads views.
std::string ToLocalTime(double time, std::string format) { return TimeTool::ToLocalTime(time, format); }
// The parsed value comes back as a second result after the success flag.
bool ParseLocalTime(std::string time, std::string format, double& t) {
  return TimeTool::ParseLocalTime(time, format, t);
}
bool ParseDateTime(std::string time, std::string format, DateTime& dt) {
  return TimeTool::ParseDateTime(time, format, dt);
}

DateTime NewDate() { return {}; }
DateTime NewDay(int32_t year, int32_t month, int32_t day) { return DateTime::FromParts(year, month, day); }
DateTime NewDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second) {
  return DateTime::FromParts(year, month, day, hour, minute, second);
}
std::string DateText(const DateTime& date, std::string pattern) { return date.ToText(pattern); }
DateTime AddSeconds(const DateTime& date, double seconds) { return date.AddSeconds(seconds); }

OrderedMap<std::string, std::string> ToDic(std::string luaTable) { return TableToDic::ToDic(luaTable); }

int GetTransformTable(lua_State* L) {
  return lua::detail::Guarded(L, [L] {
    Ref<TransformMap> map = lua::Read<Ref<TransformMap>>(L, 1);
    if (!map) throw NullReferenceError("TransformMap is null");
    lua::Push(L, GetTransformTable(*map, L));
    return 1;
  });
}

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
      .Property("logStream", &LogHandler::LogStream, &LogHandler::SetLogStream)
      .Property("enableDefaultLog", &LogHandler::EnableDefaultLog, &LogHandler::SetEnableDefaultLog)
      .Getter("errorLogCount", &LogHandler::errorLogCount)
      .Constant("maxVisibleErrorLogLines", LogHandler::maxVisibleErrorLogLines)
      .End();
}

void Quillon_Singleton_Quillon_TaskManagerWrap::Register(lua::Binder& binder) {
  binder.Class<TaskSingleton>("Singleton_Quillon_TaskManager")
      .Function("HasInstance", &TaskSingleton::HasInstance)
      .Function("ClearInstance", &TaskSingleton::ClearInstance)
      .Constructor<>()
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
      .Function("ParseLocalTime", &ParseLocalTime)
      .Function("ParseDateTime", &ParseDateTime)
      .StaticProperty("beginTime", &TimeTool::BeginTime, &TimeTool::SetBeginTime)
      .End();
}

void System_DateTimeWrap::Register(lua::Binder& binder) {
  binder.Struct<DateTime>("DateTime")
      .Function("New", &NewDate, &NewDay, &NewDateTime)
      .Method("ToString", &DateText)
      .Method("AddSeconds", &AddSeconds)
      .Variable("Ticks", &DateTime::ticks)
      .Getter("Year", &DateTime::Year)
      .Getter("Month", &DateTime::Month)
      .Getter("Day", &DateTime::Day)
      .Getter("Hour", &DateTime::Hour)
      .Getter("Minute", &DateTime::Minute)
      .Getter("Second", &DateTime::Second)
      .Getter("Millisecond", &DateTime::Millisecond)
      .End();
}

void Quillon_TableToDicWrap::Register(lua::Binder& binder) {
  binder.StaticLibrary("TableToDic").Function("ToDic", &ToDic).End();
}

void Quillon_TransformKeyValueWrap::Register(lua::Binder& binder) {
  using Pair = TransformMap::TransformKeyValue;
  binder.Struct<Pair>("TransformKeyValue")
      .Constructor<>()
      .Variable("key", &Pair::key)
      .Variable("trans", &Pair::trans)
      .End();
}

void Quillon_TransformMapWrap::Register(lua::Binder& binder) {
  binder.Class<TransformMap, engine::Behaviour>("TransformMap")
      .Raw("getTransformTable", &GetTransformTable)
      .Variable("transformArray", &TransformMap::transformArray)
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
