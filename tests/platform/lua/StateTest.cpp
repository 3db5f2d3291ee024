#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quillon::lua
