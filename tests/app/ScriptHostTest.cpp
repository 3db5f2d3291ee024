#include "app/LuaClientExtend.h"

#include <filesystem>

#include "app/LuaWrapExtends.h"
#include "base/Files.h"
#include "content/files/FileSystem.h"
#include "core/config/GameConfig.h"
#include "platform/corvane/ArchiveWriter.h"
#include "platform/corvane/LuaScripts.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/lua/Stack.h"
#include "platform/lua/State.h"
#include "runtime/root/GameStartMonitor.h"
#include "support/AppTest.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

/// A script host over script archives in a plain content folder (no path hashing).
class ScriptHostTest : public testing::AppTest {
 protected:
  ScriptHostTest() {
    fs::remove_all(folder_);
    GameConfig::enableEncryptPath = false;
    GameConfig::enableAssetBundle = false;
    FileSystem::ClearLoaders();
    FileSystem::AddSearchPath(folder_.string(), false);
    GameConfig::scriptBundles = {"scripts/scripts.dat"};
    GameStartMonitor::showPrompt = [this](StartupPrompt prompt) { prompts.push_back(prompt.content); };
  }
  ~ScriptHostTest() override {
    GameStartMonitor::showPrompt = nullptr;
    FileSystem::ClearLoaders();
    fs::remove_all(folder_);
  }

  void WriteArchive(const std::string& name, const std::string& main) {
    corvane::ArchiveWriter writer;
    writer.Add("Main.lua", main);
    const auto bytes = writer.Seal(corvane::kScriptArchiveText, {});
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(WriteFileAtomic(folder_ / name, std::string(bytes->begin(), bytes->end())));
  }
  /// A global of the host's state, read as T.
  template <class T>
  T Global(const char* expression) {
    return LuaClientExtend::Instance()
        ->GetState()
        ->Load(std::string("return ") + expression, "=q")
        ->Call<T>();
  }

  std::vector<std::string> prompts;
  fs::path folder_ = fs::path(::testing::TempDir()) / "script-host";
};

constexpr const char* kCountingMain = R"(
  runs = (runs or 0) + 1
  function Main() mains = (mains or 0) + 1 end
  function OnLevelWasLoaded(index) levels = (levels or "") .. index end
  function OnLuaStateClean() cleans = (cleans or 0) + 1 end)";

TEST_F(ScriptHostTest, StartsTheScriptsWithTheHostGlobalsAndRestartsThemOnTheSameState) {
  WriteArchive("scripts/scripts.dat", kCountingMain);
  Ref<LuaClientExtend> client = LuaClientExtend::GetLuaClient(true);
  EXPECT_EQ(Global<int>("mains"), 1);
  EXPECT_TRUE(
      Global<bool>("QUILLON_DEV == false and DEBUG == false and AB_MODE == true and LUA_FROM_ENGINE"));
  EXPECT_EQ(Global<int>("LUA_VERSION_NUM"), 503);
  EXPECT_TRUE(Global<bool>("type(cvmmp) == 'function' and type(getTextAssetBytes) == 'function'"));
  lua_State* const state = client->GetState()->Raw();

  LuaClientExtend::CleanLuaClient();
  LuaClientExtend::CleanLuaClient();
  EXPECT_EQ(Global<int>("cleans"), 1) << "cleaned once a start";
  EXPECT_EQ(LuaClientExtend::GetLuaClient(true).Get(), client.Get());
  EXPECT_EQ(client->GetState()->Raw(), state);
  EXPECT_EQ(Global<int>("runs"), 2);
  EXPECT_EQ(Global<int>("mains"), 2);
  EXPECT_FALSE(client->isCleaned);
}

TEST_F(ScriptHostTest, ARestartLeavesNoGarbageOfThePreviousRunBehind) {
  // Every run makes garbage: the chunk, its closures, a table the clean function drops.
  WriteArchive("scripts/scripts.dat", R"(
    local scratch = {}
    for i = 1, 200 do scratch[i] = {i, tostring(i)} end
    kept = scratch
    function Main() inUse = collectgarbage("count") end
    function OnLuaStateClean() kept = nil end)");
  LuaClientExtend::GetLuaClient(true);
  std::vector<double> used;
  for (int run = 0; run < 20; ++run) {
    LuaClientExtend::CleanLuaClient();
    LuaClientExtend::GetLuaClient(true);
    used.push_back(Global<double>("inUse"));
  }
  EXPECT_EQ(used[2], used.back()) << "the state in use when Main runs stays the same from run to run";
}

TEST_F(ScriptHostTest, TellsTheScriptsOfLoadedScenesByBuildIndex) {
  WriteArchive("scripts/scripts.dat", kCountingMain);
  ASSERT_TRUE(WriteFileAtomic(folder_ / "scenes" / "Level.json", R"({"objects": []})"));
  engine::SceneManager::SetSceneFolders({folder_ / "scenes"});
  engine::SceneManager::SetBuildScenes({"Entry", "Level"});
  Ref<LuaClientExtend> client = LuaClientExtend::GetLuaClient(true);
  engine::SceneManager::LoadScene("Level");
  Step();
  Step();
  EXPECT_EQ(Global<std::string>("levels"), "1");
  engine::SceneManager::SetSceneFolders({});
}

TEST_F(ScriptHostTest, WithPcModeThePcArchiveComesFirstAndWins) {
  WriteArchive("scripts/scripts.dat", "function Main() from = 'phone' end");
  WriteArchive("scripts/scripts-pc.dat", "function Main() from = 'pc' end");
  GameConfig::scriptBundles = {"scripts/scripts-pc.dat", "scripts/scripts.dat"};
  LuaClientExtend::GetLuaClient(true);
  EXPECT_EQ(Global<std::string>("from"), "pc");
  const auto lines = log.Lines();
  std::vector<std::string> loaded;
  for (const auto& line : lines) {
    if (line.text.starts_with("File md5: ")) loaded.push_back(line.text);
  }
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_NE(loaded[0].find("scripts-pc.dat"), std::string::npos);
}

TEST_F(ScriptHostTest, AMissingArchiveCallsTheWatchdogAndARestartKeepsLuasOwnSearchers) {
  engine::GameObject::Create("Entry")->AddComponent<GameStartMonitor>();
  Ref<LuaClientExtend> client = LuaClientExtend::GetLuaClient(true);
  EXPECT_EQ(log.Count(engine::LogType::Error, "Failed find script file"), 1);
  EXPECT_EQ(prompts, std::vector<std::string>{"host.repaire"});
  ASSERT_FALSE(Reports().empty()) << "Main.lua is still attempted";
  EXPECT_NE(Reports().back().message.find("Main.lua"), std::string::npos);
  const int searchers = Global<int>("#package.searchers");

  // The restart after the failure removes no searcher of Lua's own; with an archive it adds its one.
  WriteArchive("scripts/scripts.dat", kCountingMain);
  client->ReInit();
  EXPECT_EQ(Global<int>("#package.searchers"), searchers + 1);
  client->ReInit();
  EXPECT_EQ(Global<int>("#package.searchers"), searchers + 1);
  EXPECT_EQ(Global<int>("mains"), 2);
}

TEST_F(ScriptHostTest, ErrorsOfTheMainScriptAreReportedAndTheHostRunsOn) {
  WriteArchive("scripts/scripts.dat", "function Main() error('main failed') end");
  LuaClientExtend::GetLuaClient(true);
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_NE(Reports()[0].message.find("main failed"), std::string::npos);
  Step();
  EXPECT_TRUE(LuaClientExtend::Instance());
}

TEST_F(ScriptHostTest, DestructionTellsTheScriptsThenClosesTheState) {
  // The last call raises, so that its report shows what ran before it.
  WriteArchive("scripts/scripts.dat", R"(
    function Main() end
    function OnLuaStateDestroy() destroyed = true end
    function OnApplicationQuit() error("quit after destroy: " .. tostring(destroyed)) end)");
  Ref<LuaClientExtend> client = LuaClientExtend::GetLuaClient(true);
  Ref<lua::LuaFunction> kept =
      client->GetState()->Load("return function() end", "=kept")->Call<Ref<lua::LuaFunction>>();
  LuaClientExtend::DestroyLuaClient();
  EXPECT_FALSE(LuaClientExtend::Instance());
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_NE(Reports()[0].message.find("quit after destroy: true"), std::string::npos) << Reports()[0].message;
  EXPECT_FALSE(kept->IsLive());
  kept = nullptr;  // dropping a reference into the closed state touches nothing
}

TEST_F(ScriptHostTest, TheObjectExtensionNamesTheTypeItCannotExtend) {
  // A state without the engine's bindings: nothing to add DumpVariables to.
  lua::State bare;
  const int top = lua::Top(bare.Raw());
  LuaWrapExtends2::Register2(bare.Raw());
  EXPECT_EQ(log.Count(engine::LogType::Error, "The extend class doens't exist: Engine.GameObject"), 1u);
  EXPECT_EQ(lua::Top(bare.Raw()), top);
}

}  // namespace
}  // namespace quillon
