/*
 * Checks the core types from inside a bound Lua state: enums, clock and date functions, table
 * parsing, the task manager, the event dispatcher and inherited members. Most tests are a single
 * Lua snippet of asserts; the event test also emits from C++ and reads the result back in Lua. The
 * dispatcher and the task manager are static, so teardown clears both while the test's Lua state
 * is still open.
 */
#include <gtest/gtest.h>

#include "core/events/EventDispatcher.h"
#include "core/tasks/TaskManager.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/State.h"
#include "scripting/binders/BinderGroups.h"

namespace quillon {
namespace {

// The core's types as the scripts meet them in a state bound like the script host's.
class CoreWraps : public ::testing::Test {
 protected:
  void SetUp() override {
    lua::DelegateDictionary::Clear();
    LuaCustomBind::Bind(state.Raw());
  }
  // Runs before the members are destroyed, so Lua functions held by the dispatcher or by queued
  // tasks are let go while their state still exists.
  void TearDown() override {
    EventDispatcher::ClearLuaDispatcher();
    TaskManager::ClearInstance();
  }
  // Declared before the state, so it is destroyed after it.
  engine::EngineLoop loop;
  lua::State state;
};

TEST_F(CoreWraps, EnumsCarryTheirNumbers) {
  // Comparing with IntToEnum pins each name to its number, and the inequality shows that different
  // numbers do not collapse into one value.
  state.DoString(R"(
    local P, Q = Quillon.TaskPriority, Quillon.UpdateQueue
    assert(P.Low == P.IntToEnum(-1) and P.Normal == P.IntToEnum(0) and P.Urgent == P.IntToEnum(2))
    assert(P.IntToEnum(-1) ~= P.IntToEnum(0))
    assert(Q.IntToEnum(8) == Q.Count and Q.IntToEnum(3) == Q.FixedUpdate)
  )");
}

TEST_F(CoreWraps, TimeToolIsAStaticLibraryOfClockFunctions) {
  // The one-second tolerances allow for the clock ticking over between two calls. Local times of
  // zero depend on the machine's zone, so they are compared with each other or by pattern, never
  // with a fixed date.
  state.DoString(R"(
    local T = Quillon.TimeTool
    assert(not pcall(function() return T.New end))  -- a static library has no constructor
    assert(math.type(T.GetTimeMills()) == "integer")
    assert(T.GetTimeMillsOffSet(T.GetTimeMills()) >= 0)
    assert(math.abs(T.GetCurTimeStamp() - os.time()) <= 1)
    assert(T.GetCurTimeStampMs() // 1000 - T.GetCurTimeStamp() <= 1)
    assert(T.ToLocalTimeNoFormat(0) == T.ToLocalTime(0, "yyyy-MM-dd HH:mm:ss"))
    assert(T.ToLocalTime(0, "'year' yyyy"):match("^year %d%d%d%d$"))
  )");
}

TEST_F(CoreWraps, TimeToolParsesDatesByPatternFromBeginTime) {
  // 2024-03-01 is 19783 days after 1970, so 19783 * 86400 + 45005 seconds for 12:30:05 gives
  // 1709296205. Failed parses return false with a zero value instead of raising, and "dd" refuses
  // a single digit. beginTime is static and must be set back to 1970, or later conversions in this
  // process would count from 2000.
  state.DoString(R"(
    local T, D = Quillon.TimeTool, System.DateTime
    assert(T.beginTime.Year == 1970 and T.beginTime.Month == 1 and T.beginTime.Hour == 0)
    local ok, t = T.ParseLocalTime("2024-03-01 12:30:05", "yyyy-MM-dd HH:mm:ss")
    assert(ok and t == 1709296205, tostring(t))  -- no zone conversion
    local bad, zero = T.ParseLocalTime("2024-03-01", "yyyy-MM-dd HH:mm")
    assert(not bad and zero == 0)
    local parsed, date = T.ParseDateTime("at 05/07/2023", "'at' dd/MM/yyyy")
    assert(parsed and date.Day == 5 and date.Month == 7 and date.Year == 2023)
    assert(date:ToString("yyyy-M-d") == "2023-7-5")
    parsed, date = T.ParseDateTime("5/7/2023", "dd/MM/yyyy")
    assert(not parsed and date.Year == 1 and date.Ticks == 0)
    -- Moving the epoch moves every conversion that counts from it.
    T.beginTime = D.New(2000, 1, 1)
    ok, t = T.ParseLocalTime("2000-01-02", "yyyy-MM-dd")
    assert(ok and t == 86400 and T.beginTime.Year == 2000)
    T.beginTime = D.New(1970, 1, 1)
    assert(not pcall(D.New, 2023, 13, 1))  -- no month 13
  )");
}

TEST_F(CoreWraps, TableToDicHandsScriptsATableAndFailsAsALuaError) {
  // Values stay raw text: the comma inside "{1,2}" does not split it, and spaces and quotes are
  // kept in " b " and " 'q'". Empty braces give one entry with an empty key. Missing braces and
  // repeated keys raise errors.
  state.DoString(R"(
    local dic = Quillon.TableToDic.ToDic("{a=1,x={1,2}, b = 'q'}")
    assert(dic.a == "1" and dic.x == "{1,2}" and dic[" b "] == " 'q'")
    local n = 0
    for _ in pairs(dic) do n = n + 1 end
    assert(n == 3)
    assert(Quillon.TableToDic.ToDic("{}")[""] == "")
    local ok, message = pcall(Quillon.TableToDic.ToDic, "a=1")
    assert(not ok and message:find("格式错误"), message)
    ok, message = pcall(Quillon.TableToDic.ToDic, "{a=1,a=2}")
    assert(not ok and message:find("same key"), message)
    assert(not pcall(function() return Quillon.TableToDic.New end))
  )");
}

TEST_F(CoreWraps, TaskManagerRunsALuaTaskInALaterPass) {
  // Without a priority a task goes to the normal pool, and a priority may also be given by name,
  // as "Low". The cancelled task still counts towards the 3 until the pass, which drops it without
  // running it. Urgent runs first although it was added second. Reading `instance` after
  // ClearInstance makes a new manager.
  state.DoString(R"(
    local M = Quillon.TaskManager
    assert(not M.HasInstance() or M.instance == M.instance)  -- reached through the singleton base
    ran = {}
    M.AddTask(function() ran[#ran + 1] = "normal" end)
    M.AddTask(function() ran[#ran + 1] = "urgent" end, Quillon.TaskPriority.Urgent)
    local dropped = M.AddTask(function() ran[#ran + 1] = "cancelled" end, "Low")
    M.CancelTask(dropped)
    assert(#ran == 0 and M.instance:GetTotalTaskCount() == 3)
    assert(M.instance:GetPoolTaskCount(Quillon.TaskPriority.Urgent) == 1 and M.instance:GetPoolCount() == 4)
    M.instance.maxTickTimePerFrame = 0.5
    M.instance:Update()  -- the pass the game loop runs each frame
    assert(table.concat(ran, ",") == "urgent,normal", table.concat(ran, ","))
    assert(M.instance:GetTotalTaskCount() == 0 and math.abs(M.instance.maxTickTimePerFrame - 0.5) < 1e-6)
    M.ClearInstance()
    assert(not M.HasInstance() and M.instance ~= nil and M.HasInstance())
    assert(not pcall(M.AddTask, function() end, 7))  -- no such pool
  )");
}

TEST_F(CoreWraps, EmitReachesTheScriptsEventFunction) {
  // The function stores its arguments in the global `got`, so the snippet after the C++ call can
  // inspect them.
  state.DoString(R"(
    local D = Quillon.EventDispatcher
    assert(not pcall(function() return D.New end))
    D.SetLuaDispatcher(function(name, a, b) got = {name, a, b} end)
  )");
  EventDispatcher::Emit(std::string("screen.resize"), 640, 480);
  // An argument that was not sent arrives as nil. Once the dispatcher is cleared, Emit does
  // nothing and raises no error, so `got` stays nil.
  state.DoString(R"(
    assert(got[1] == "screen.resize" and got[2] == 640 and got[3] == 480)
    Quillon.EventDispatcher.Emit("from.script", true)
    assert(got[1] == "from.script" and got[2] == true and got[3] == nil)
    Quillon.EventDispatcher.ClearLuaDispatcher()
    got = nil
    Quillon.EventDispatcher.Emit("dropped")
    assert(got == nil)
  )");
}

TEST_F(CoreWraps, UpdateBehavioursReachTheirMembersThroughTheBase) {
  // rawget skips the metatable, so nil there proves that StartUpdate is found through the base and
  // not copied. math.type is needed because 5 == 5.0 holds in Lua, and equality alone would let a
  // float pass.
  state.DoString(R"(
    local B, S = Quillon.UpdateBehaviour, Quillon.UpdateBehaviourAtStart
    assert(rawget(S, "StartUpdate") == nil and S.StartUpdate == B.StartUpdate)
    assert(Quillon.LogHandler.maxVisibleErrorLogLines == 5 and math.type(Quillon.LogHandler.maxVisibleErrorLogLines) == "integer")
  )");
}

}  // namespace
}  // namespace quillon
