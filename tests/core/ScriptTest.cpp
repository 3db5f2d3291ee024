#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "core/extensions/TransformScriptFunctions.h"
#include "core/markers/VariableListScript.h"
#include "platform/lua/Convert.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaTestSupport.h"
#include "platform/lua/State.h"
#include "support/CoreTest.h"

namespace quillon {
namespace {

using engine::GameObject;

// Runs the host functions from real Lua, as the scripts meet them.
class ScriptTest : public testing::CoreTest {
 protected:
  ScriptTest() {
    Global("DumpTransform", &TransformExtension::DumpTransform);
    Global("GetPosition", &TransformExtension::GetPosition);
    Global("GetLocalScale", &TransformExtension::GetLocalScale);
    Global("DumpVariables", &EngineObjectExtension2::DumpVariables);
  }
  ~ScriptTest() override { EventDispatcher::ClearLuaDispatcher(); }

  void Global(const char* name, lua::CFunction function) {
    lua_State* L = state.Raw();
    lua::PushGlobalTable(L);
    lua::PushFunction(L, function);
    lua::SetField(L, -2, name);
    lua::Pop(L);
  }
  template <class T>
  void Global(const char* name, const Ref<T>& object) {
    lua_State* L = state.Raw();
    lua::PushGlobalTable(L);
    lua::Push(L, object);
    lua::SetField(L, -2, name);
    lua::Pop(L);
  }
  std::string Text(const std::string& global) {
    state.DoString("text = tostring(" + global + ")");
    lua::PushGlobalTable(state.Raw());
    lua::GetField(state.Raw(), -1, "text");
    std::string value = lua::CheckString(state.Raw(), -1);
    lua::Pop(state.Raw(), 2);
    return value;
  }
  std::string ErrorOf(const std::string& code) { return lua::testing::ErrorOf(state, code); }
  Ref<GameObject> Make(const std::string& name, const Ref<GameObject>& parent = nullptr) {
    Ref<GameObject> object = GameObject::Create(name);
    if (parent) object->GetTransform()->SetParent(parent->GetTransform(), false);
    return object;
  }

  lua::State state;
};

TEST_F(ScriptTest, EventsReachTheScriptsEntryWithTheirArguments) {
  EventDispatcher::Emit("dropped");  // no entry yet
  state.DoString(R"(
    seen = ''
    function onEvent(...)
      for i = 1, select('#', ...) do seen = seen .. tostring(select(i, ...)) .. ',' end
      seen = seen .. ';'
    end)");
  EventDispatcher::SetLuaDispatcher(state.GetFunction("onEvent"));
  EventDispatcher::Emit("screen.resize", 1280, 720);
  EventDispatcher::Emit("application.pause", true);
  EXPECT_EQ(Text("seen"), "screen.resize,1280,720,;application.pause,true,;");
  state.DoString("function onEvent(name) error('bad handler for ' .. name) end");
  EventDispatcher::SetLuaDispatcher(state.GetFunction("onEvent"));
  EXPECT_THROW(EventDispatcher::Emit("updater.finish"), lua::LuaException);
  EventDispatcher::ClearLuaDispatcher();
  EventDispatcher::Emit("updater.finish");
}

TEST_F(ScriptTest, ScriptTasksRunInThePassAndTheirErrorsAreLogged) {
  state.DoString("ran = 0 function task() ran = ran + 1 end function broken() error('task broke') end");
  TaskManager::AddTask(state.GetFunction("broken"), TaskPriority::Urgent);
  const int64_t cancelled = TaskManager::AddTask(state.GetFunction("task"));
  TaskManager::AddTask(state.GetFunction("task"), TaskPriority::Low);
  TaskManager::CancelTask(cancelled);
  TaskManager::Instance()->Update();
  EXPECT_EQ(Text("ran"), "1");
  EXPECT_EQ(log.Count(engine::LogType::Exception, "task broke"), 1);
}

TEST_F(ScriptTest, DumpTransformCollectsNamedDescendants) {
  Ref<GameObject> root = Make("root");
  Make("C", Make("A", root));
  Make("D", Make("#B", root));
  Make("hidden", Make("", root));
  Make("A", Make("later", root));  // a later one of the same name wins
  Global("root", root->GetTransform());
  state.DoString(R"(
    parts = DumpTransform(root)
    keys = {}
    for k in pairs(parts) do keys[#keys + 1] = k end
    table.sort(keys)
    names = table.concat(keys, ' ')
    sameRoot = parts['.'] == root
    laterA = parts.A == parts.later and 'no' or 'yes')");
  EXPECT_EQ(Text("names"), "#B . A C later");
  EXPECT_EQ(Text("sameRoot"), "true");

  state.DoString(
      "kept = {other = 1} returned = DumpTransform(root, kept) same = returned == kept and kept.other == 1");
  EXPECT_EQ(Text("same"), "true");
  EXPECT_NE(ErrorOf("DumpTransform(root, 5)").find("table"), std::string::npos);
  EXPECT_NE(ErrorOf("DumpTransform(nil)").find("Transform"), std::string::npos);
}

TEST_F(ScriptTest, GettersReturnThreeNumbers) {
  Ref<GameObject> object = Make("mover");
  object->GetTransform()->SetPosition({1, 2, 3});
  object->GetTransform()->SetLocalScale({4, 5, 6});
  Global("mover", object->GetTransform());
  state.DoString(
      "x, y, z = GetPosition(mover) sx, sy, sz = GetLocalScale(mover) all = x .. y .. z .. sx .. sy .. sz");
  EXPECT_EQ(Text("all"), "1.02.03.04.05.06.0");
}

TEST_F(ScriptTest, DumpVariablesNestsListsAndSkipsEmptyEntries) {
  Ref<GameObject> holder = Make("holder");
  Ref<GameObject> inner = Make("inner");
  Ref<GameObject> doomed = Make("doomed");
  Ref<VariableList> innerList = inner->AddComponent<VariableList>();
  innerList->variables.push_back({"deep", "", holder});
  Ref<VariableList> list = holder->AddComponent<VariableList>();
  list->variables = {{"first", "", inner},
                     {"", "", inner},
                     {"gone", "", doomed},
                     {"nested", "", innerList},
                     {"first", "", holder}};
  engine::EngineObject::DestroyImmediate(doomed);
  Global("holder", holder);
  state.DoString(R"(
    vars = DumpVariables(holder)
    count = 0 for _ in pairs(vars) do count = count + 1 end
    ok = count == 2 and vars.first == holder and vars.nested.deep == holder and vars.gone == nil)");
  EXPECT_EQ(Text("ok"), "true");

  Global("inner", inner);
  state.DoString(
      "t = {keep = true} r = DumpVariables(inner, t) filled = r == t and t.keep and t.deep == holder");
  EXPECT_EQ(Text("filled"), "true");

  Ref<GameObject> bare = Make("bare");
  Global("bare", bare);
  state.DoString("n = select('#', DumpVariables(bare))");
  EXPECT_EQ(Text("n"), "0");
  EXPECT_EQ(log.Count(engine::LogType::Warning, "DumpVariables: component 'VariableList' doens't exist"), 1);

  innerList->variables.push_back({"loop", "", list});
  EXPECT_NE(ErrorOf("DumpVariables(holder)").find("contain each other"), std::string::npos);
}

TEST_F(ScriptTest, DumpVariablesNestsDeeperThanTheCallersStack) {
  // Two hundred lists, each holding the next: far more levels than a C function's free stack.
  std::vector<Ref<GameObject>> chain;
  for (int i = 0; i < 200; ++i) chain.push_back(Make("link"));
  Ref<GameObject> leaf = Make("leaf");
  chain.back()->AddComponent<VariableList>()->variables.push_back({"leaf", "", leaf});
  for (size_t i = chain.size() - 1; i-- > 0;) {
    chain[i]->AddComponent<VariableList>()->variables.push_back(
        {"next", "", chain[i + 1]->GetComponent<VariableList>()});
  }
  Global("head", chain.front());
  Global("leaf", leaf);
  state.DoString(R"(
    t, depth = DumpVariables(head), 0
    while t.next do t, depth = t.next, depth + 1 end
    reached = depth == 199 and t.leaf == leaf)");
  EXPECT_EQ(Text("reached"), "true");
}

TEST_F(ScriptTest, TransformMapsBecomeOneTable) {
  Ref<GameObject> holder = Make("holder");
  Ref<TransformMap> map = holder->AddComponent<TransformMap>();
  EXPECT_EQ(GetTransformTable(*map, state.Raw())->Length(), 0);
  Ref<GameObject> a = Make("a");
  Ref<GameObject> b = Make("b");
  map->transformArray = {{"hand", a->GetTransform()}, {"hand", b->GetTransform()}};
  Ref<lua::LuaTable> table = GetTransformTable(*map, state.Raw());
  EXPECT_EQ(table->Get<Ref<engine::Transform>>("hand"), b->GetTransform());
}

}  // namespace
}  // namespace quillon
