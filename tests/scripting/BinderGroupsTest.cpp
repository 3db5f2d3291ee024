/*
 * Binds the groups of script classes to fresh Lua states and checks what each bind registers, logs
 * and leaves out. The fixture catches log lines in a list and empties the delegate dictionary,
 * which is shared by all states and would otherwise carry counts from one test to the next. The
 * last test makes delegates in Lua, fetches them by global name and calls them from C++, where a
 * Lua error comes back as an exception.
 */
#include "scripting/binders/BinderGroups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/frame/EngineLoop.h"
#include "platform/lua/Log.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/State.h"

namespace quillon {
namespace {

// Sig must match the constructor that made the value in Lua. Both the global table and the field
// are popped, so the stack is left as found and the delegate has to hold its function without the
// stack's help.
template <class Sig>
Delegate<Sig> GlobalDelegate(lua::State& state, const char* name) {
  lua_State* L = state.Raw();
  lua::PushGlobalTable(L);
  lua::GetField(L, -1, name);
  Delegate<Sig> delegate = lua::Read<Delegate<Sig>>(L, -1);
  lua::Pop(L, 2);
  return delegate;
}

class BinderGroups : public ::testing::Test {
 protected:
  void SetUp() override {
    lua::SetLogSink([this](lua::LogLevel, std::string_view text) { lines.emplace_back(text); });
    lua::DelegateDictionary::Clear();
  }
  // The sink captures this fixture, and an extension may capture a test's locals, so both are
  // dropped before those objects are gone.
  void TearDown() override {
    lua::SetLogSink(nullptr);
    LuaCustomBind::Extension() = nullptr;
  }
  std::vector<std::string> lines;
};

// Two rounds of three groups give six log lines, hence the index modulo 3, and the extension runs
// once per bind. The dictionary must hold 8 + 2 * 14 - 1 = 35 types each time. It is cleared in
// each round because a new state does not empty it.
TEST_F(BinderGroups, BindInOrderAndLogEachGroupOncePerState) {
  engine::EngineLoop loop;
  loop.Step(0.25f);
  std::vector<std::string> order;
  LuaCustomBind::Extension() = [&](lua_State*) { order.push_back("extension"); };
  size_t firstCount = 0;
  for (int round = 0; round < 2; ++round) {
    lua::State state;
    lua::DelegateDictionary::Clear();
    LuaCustomBind::Bind(state.Raw());
    state.DoString(R"(
      assert(type(Quillon) == "table" and type(System) == "table")
      assert(Quillon.MarlowVoice == nil)
      for _, name in ipairs({"Action_Engine_Object", "Action_Quillon_AssetBundleInfo", "Action_int", "Action_Engine_Texture2D", "Action_string_int",
                             "Action_Glide_TweenAnimation", "Action_Glide_TweenPath", "Action_object"}) do
        assert(type(System[name]) == "function", name)
      end
    )");
    // Eight delegate types of the groups and a getter and a setter for each of the 14 tweened values,
    // the integer setter being the groups' Action_int; made again in full by every bind.
    if (round == 0) firstCount = lua::DelegateDictionary::Count();
    EXPECT_EQ(lua::DelegateDictionary::Count(), 8u + 2 * 14 - 1);
    EXPECT_EQ(lua::DelegateDictionary::Count(), firstCount);
  }
  // Each binder times itself by the engine's real-time clock, which a stepped engine holds still.
  ASSERT_EQ(lines.size(), 6u);
  const char* groups[] = {"Quillon", "QuillonArt", "FireBase"};
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i], std::string("Register lua type '") + groups[i % 3] + "' cost time: 0");
  }
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(BinderGroups, FireBaseAddsNoDelegatesAndMarlowVoiceStaysApart) {
  lua::State state;
  FireBaseLuaBinder::Bind(state.Raw());
  EXPECT_EQ(lua::DelegateDictionary::Count(), 0u);
  state.DoString("assert(System.Action_int == nil and System.Action_object == nil)");
  MarlowVoiceLuaBinder::Bind(state.Raw());
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // time is left out because no stepped engine holds the clock still here.
  EXPECT_EQ(lines.back().rfind("Register lua type 'MarlowVoice' cost time: ", 0), 0u);
}

// The number of arguments decides whether a self is passed, not its value: an explicit nil as
// second argument still reaches the function as self and gives "nils3", while a call with the
// function alone gives "s2".
TEST_F(BinderGroups, SystemConstructorsMakeDelegatesWithAndWithoutSelf) {
  lua::State state;
  LuaCustomBind::Bind(state.Raw());
  state.DoString(R"(
    calls = {}
    local t = {tag = "t"}
    withSelf = System.Action_string_int(function(self, s, n) calls[#calls + 1] = self.tag .. s .. n end, t)
    plain = System.Action_string_int(function(s, n) calls[#calls + 1] = s .. n end)
    nilSelf = System.Action_string_int(function(self, s, n) calls[#calls + 1] = tostring(self) .. s .. n end, nil)
    assert(rawequal(System.Action_int(nil), System.Action_int(nil)))
    assert(not pcall(System.Action_int, 5), "position 1 must be a function or nil")
    assert(not pcall(System.Action_int, print, 5), "position 2 must be a table or nil")
    failing = System.Action_int(function(n) error("failed with " .. n) end)
  )");
  auto withSelf = GlobalDelegate<void(std::string, int32_t)>(state, "withSelf");
  auto plain = GlobalDelegate<void(std::string, int32_t)>(state, "plain");
  withSelf("s", 1);
  plain("s", 2);
  GlobalDelegate<void(std::string, int32_t)>(state, "nilSelf")("s", 3);
  state.DoString("assert(table.concat(calls, ',') == 'ts1,s2,nils3', table.concat(calls, ','))");
  auto failing = GlobalDelegate<void(int32_t)>(state, "failing");
  try {
    failing(3);
    // FAIL returns from the test and throws nothing, so the handler below cannot swallow it.
    FAIL() << "the Lua error must reach the invoker";
  } catch (const lua::LuaException& error) {
    // Lua puts the script position in front of the message, so the text is searched and not
    // compared whole.
    EXPECT_NE(error.LuaText().find("failed with 3"), std::string::npos);
  }
}

}  // namespace
}  // namespace quillon
