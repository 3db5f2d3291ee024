#include "scripting/wraps/CoreWraps.h"

#include "core/loop/UpdateQueue.h"
#include "core/tasks/TaskPriority.h"
#include "core/time/TimeTool.h"
#include "platform/lua/ClassScope.h"

namespace quillon {
namespace {
// Scripts hand over owned strings; the tool reads views.
std::string ToLocalTime(double time, std::string format) { return TimeTool::ToLocalTime(time, format); }
}  // namespace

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

}  // namespace quillon
