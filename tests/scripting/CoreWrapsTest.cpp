#include <gtest/gtest.h>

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
  engine::EngineLoop loop;
  lua::State state;
};

TEST_F(CoreWraps, EnumsCarryTheirNumbers) {
  state.DoString(R"(
    local P, Q = Quillon.TaskPriority, Quillon.UpdateQueue
    assert(P.Low == P.IntToEnum(-1) and P.Normal == P.IntToEnum(0) and P.Urgent == P.IntToEnum(2))
    assert(P.IntToEnum(-1) ~= P.IntToEnum(0))
    assert(Q.IntToEnum(8) == Q.Count and Q.IntToEnum(3) == Q.FixedUpdate)
  )");
}

TEST_F(CoreWraps, TimeToolIsAStaticLibraryOfClockFunctions) {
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

}  // namespace
}  // namespace quillon
