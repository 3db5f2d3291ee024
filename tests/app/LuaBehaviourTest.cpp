#include "runtime/script/LuaBehaviour.h"

#include "platform/lua/LuaException.h"
#include "platform/lua/Stack.h"
#include "support/AppTest.h"

namespace quillon {
namespace {

class LuaBehaviourTest : public testing::AppTest {
 protected:
  LuaBehaviourTest() {
    lua.DoString(R"(
      calls = {}
      function record(...) calls[#calls + 1] = table.concat({...}, " ") end
      Door = {}
      function Door:Awake() record("Awake") end
      function Door:Start() record("Start") end
      function Door:OnDestroy() record("OnDestroy", tostring(self.gameObject ~= nil)) end
      function Door:Open(by, reason) record("Open", tostring(self == Door), tostring(by), reason) end
      function Door:Jam() error("the door is stuck") end
      Raising = setmetatable({}, {__index = function(_, key) error("no member " .. key) end}))");
  }

  Ref<lua::LuaTable> Table(const char* name) {
    return lua.Load(std::string("return ") + name, "=t")->Call<Ref<lua::LuaTable>>();
  }
  std::vector<std::string> Calls() {
    return lua.Load("return calls", "=calls")->Call<std::vector<std::string>>();
  }
  Ref<LuaBehaviour> Bound(const char* table) {
    Ref<LuaBehaviour> behaviour = engine::GameObject::Create("Door")->AddComponent<LuaBehaviour>();
    behaviour->BindScript(Table(table));
    return behaviour;
  }
};

TEST_F(LuaBehaviourTest, ATableBoundAfterCreationStartsAndIsToldOfItsDestruction) {
  Ref<LuaBehaviour> door = Bound("Door");
  EXPECT_TRUE(door->isAwaked);
  Step();
  EXPECT_TRUE(door->isStarted);
  EXPECT_EQ(lua.Load("return Door.behaviour == nil", "=q")->Call<bool>(), false);
  engine::EngineObject::DestroyImmediate(door->GetGameObject());
  // "Awake" ran before the table was bound, so only "Start" and "OnDestroy" reach it.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Start", "OnDestroy true"}));
  EXPECT_TRUE(
      lua.Load("return Door.transform == nil and Door.gameObject == nil and Door.behaviour == nil", "=q")
          ->Call<bool>());
}

TEST_F(LuaBehaviourTest, CallMethodPassesTheTableFirstThenTheArguments) {
  Ref<LuaBehaviour> door = Bound("Door");
  const Variant args[] = {Variant(5), Variant("a draught")};
  door->CallMethod("Open", args);
  door->CallMethod("NoSuchFunction", args);
  EXPECT_EQ(Calls(), std::vector<std::string>{"Open true 5 a draught"});
  EXPECT_TRUE(Reports().empty());
}

TEST_F(LuaBehaviourTest, ScriptErrorsAreReportedOnceAndLeaveTheStackAsItWas) {
  struct Case {
    const char* table;
    const char* function;
    const char* says;
  };
  for (const Case& c : {Case{"Door", "Jam", "the door is stuck"}, Case{"Raising", "Jam", "no member Jam"}}) {
    Ref<LuaBehaviour> behaviour = Bound(c.table);
    const size_t before = Reports().size();
    const int top = lua::Top(lua.Raw());
    behaviour->CallMethod(c.function);
    EXPECT_EQ(lua::Top(lua.Raw()), top) << c.table;
    ASSERT_EQ(Reports().size(), before + 1) << c.table;
    EXPECT_EQ(Reports().back().name, "LuaException");
    EXPECT_NE(Reports().back().message.find(c.says), std::string::npos) << Reports().back().message;
  }
}

TEST_F(LuaBehaviourTest, BindingASecondTableClearsTheFirst) {
  lua.DoString("Other = {}");
  Ref<LuaBehaviour> door = Bound("Door");
  door->BindScript(Table("Other"));
  EXPECT_TRUE(
      lua.Load("return Door.transform == nil and Door.behaviour == nil and Other.behaviour ~= nil", "=q")
          ->Call<bool>());
  door->UnbindScript();
  EXPECT_FALSE(door->script());
  engine::EngineObject::DestroyImmediate(door->GetGameObject());
  EXPECT_TRUE(Calls().empty());
}

TEST_F(LuaBehaviourTest, RequireReturnsTheModuleOrThrowsTheLuaError) {
  lua.SetFileLoader([](const std::string& name) -> std::optional<std::string> {
    if (name == "door/kind.lua") return "return {kind = 'sliding'}";
    if (name == "broken.lua") return "error('bad module')";
    return std::nullopt;
  });
  LuaBehaviour::mainState = &lua;
  Ref<lua::LuaTable> module = LuaBehaviour::Require("door.kind").As<lua::LuaTable>();
  ASSERT_TRUE(module);
  EXPECT_EQ(module->StringAt("kind"), "sliding");
  EXPECT_THROW(LuaBehaviour::Require("broken"), lua::LuaException);
  LuaBehaviour::mainState = nullptr;
}

}  // namespace
}  // namespace quillon
