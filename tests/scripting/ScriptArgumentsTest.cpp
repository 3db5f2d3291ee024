#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "net/sockets/IPTool.h"
#include "platform/engine/CoreTypes.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/lua/Interface.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/Stack.h"
#include "platform/lua/State.h"
#include "scripting/binders/BinderGroups.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

// Every bound function, called the way a careless script would: without arguments, with nil, with
// values of the wrong type, on an object of another class and on a destroyed one. Each call must end as a
// value or a Lua error; a crash, a hang or a sanitizer report fails the run.
TEST(ScriptArguments, EveryFunctionTakesWrongAndNilArgumentsAsLuaErrors) {
  // Functions that may write files get a scratch folder of their own as the working directory.
  fs::path scratch = fs::temp_directory_path() / ("quillon-script-arguments-" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  fs::path previous = fs::current_path();
  fs::current_path(scratch);

  engine::RegisterCoreTypes();
  // The address lookup's service, and so every request of this run, stays on loopback.
  std::string lookupService = IPTool::ipUrl;
  IPTool::ipUrl = "http://127.0.0.1:9/ipquery?ip=";
  {
    engine::EngineLoop loop;
    lua::State state;
    state.OpenLibraries();
    lua::DelegateDictionary::Clear();
    LuaCustomBind::Bind(state.Raw());
    lua_State* L = state.Raw();

    // The functions to call, a "path name" line each.
    std::string functions;
    int count = 0;
    for (const lua::TypeDescription& type : lua::DescribeBindings(L)) {
      for (const lua::MemberDescription& member : type.members) {
        if (member.kind != lua::MemberKind::Function) continue;
        functions += type.path + " " + member.name + "\n";
        ++count;
      }
    }
    lua::PushGlobalTable(L);
    lua::Push(L, functions);
    lua::SetField(L, -2, "functions");
    lua::Pop(L, 1);
    ASSERT_GT(count, 1000);

    state.DoString(R"lua(
      -- Leaving the process or restarting the game is what these do when called right.
      local skipped = {["Engine.Application.Quit"] = true, ["Quillon.GameRuntime.Reboot"] = true,
                       ["Quillon.GameStartMonitor.Quit"] = true}
      local function resolve(path)
        local t = _G
        for part in path:gmatch("[^.]+") do
          t = t[part]
          if t == nil then return nil end
        end
        return t
      end
      local stranger = Engine.GameObject.New("stranger")
      local gone = Engine.GameObject.New("gone")
      Engine.Object.DestroyImmediate(gone)
      -- Texts and numbers that a host-name parameter reads as an address, never a name to look up.
      local argumentSets = {
        {}, {n = 1}, {n = 3}, {1}, {""}, {true, false}, {{}}, {0, 2.5, 1}, {function() end},
        {stranger}, {gone}, {stranger, nil, ""}, {gone, 1, 2, 3}, {stranger, {}, true},
      }
      calls = 0
      for path, name in functions:gmatch("(%S+) (%S+)\n") do
        local owner = resolve(path)
        local f = owner and owner[name]
        if type(f) == "function" and not skipped[path .. "." .. name] then
          for _, args in ipairs(argumentSets) do
            pcall(f, table.unpack(args, 1, args.n or #args))
            calls = calls + 1
          end
        end
      end
    )lua");
    lua::PushGlobalTable(L);
    lua::GetField(L, -1, "calls");
    EXPECT_GT(lua::Read<int>(L, -1), count * 10);
    lua::Pop(L, 2);
    // Whatever the calls left queued runs too.
    for (int frame = 0; frame < 3; ++frame) loop.Step(0.02f);
    state.Close();
  }
  IPTool::ipUrl = lookupService;
  fs::current_path(previous);
  fs::remove_all(scratch);
}

}  // namespace
}  // namespace quillon
