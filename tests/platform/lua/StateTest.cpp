#include <gtest/gtest.h>

#include <functional>
#include <lua.hpp>
#include <string>

#include "LuaTestSupport.h"
#include "platform/lua/LuaRef.h"

namespace quillon::lua {
namespace {

TEST(State, RunsChunksAndReportsErrorsWithTraceback) {
  State state;
  state.DoString("x = 1 + 2");
  auto fail = [&] { state.DoString("local function f() error('boom') end f()", "=script"); };
  try {
    fail();
    FAIL() << "expected a Lua error";
  } catch (const LuaException& error) {
    EXPECT_EQ(error.LuaText(), "script:1: boom");
    EXPECT_NE(error.Traceback().find("stack traceback:"), std::string::npos);
    EXPECT_EQ(error.TypeName(), "LuaException");
  }
}

// A held function's failure reads the same wherever the host calls it from: its own level, where the
// handler waits in the stack's first slot; inside a function that Lua called, whose first slot is an
// argument; and a stack the host emptied. Each call leaves the stack as it found it.
TEST(State, HeldCallsReportTheSameErrorAtEveryLevel) {
  State state;
  state.DoString("function inner() error('boom') end\nfunction fine(n) return n + 1 end", "=script");
  const Ref<LuaFunction> inner = state.GetFunction("inner");
  const Ref<LuaFunction> fine = state.GetFunction("fine");
  lua_State* L = state.Raw();
  const auto report = [&] {
    const int top = lua_gettop(L);
    std::string text = "no error";
    try {
      inner->Invoke();
    } catch (const LuaException& error) {
      text = error.LuaText() + "\n" + error.Traceback();
    }
    EXPECT_EQ(lua_gettop(L), top);
    EXPECT_EQ(fine->Call<int>(41), 42);
    EXPECT_EQ(lua_gettop(L), top);
    return text;
  };

  const std::string atHostLevel = report();
  EXPECT_EQ(atHostLevel.rfind("script:1: boom\nstack traceback:\n", 0), 0u) << atHostLevel;
  EXPECT_NE(atHostLevel.find("script:1: in function 'inner'"), std::string::npos) << atHostLevel;

  static std::function<void()> fromLua;
  std::string nested;
  fromLua = [&] { nested = report(); };
  lua_pushcfunction(L, [](lua_State*) -> int {
    fromLua();
    return 0;
  });
  lua_setglobal(L, "callHost");
  state.DoString("callHost(7, 'x')", "=outer");
  // The same lines, then the frames of the call from Lua below them.
  EXPECT_EQ(nested.rfind(atHostLevel, 0), 0u) << nested;
  EXPECT_NE(nested.find("in function 'callHost'", atHostLevel.size()), std::string::npos) << nested;

  lua_settop(L, 0);
  EXPECT_EQ(report(), atHostLevel);
  fromLua = nullptr;
}

}  // namespace
}  // namespace quillon::lua
