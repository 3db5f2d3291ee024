#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/MinimalGame.h"
#include "platform/corvane/ArchiveWriter.h"

namespace {

namespace fs = std::filesystem;

using quillon::testing::MinimalGame;
using quillon::testing::Outcome;
using quillon::testing::Shell;
using quillon::testing::StorageName;
using quillon::testing::Write;

constexpr const char* kBinaryRefused = "attempt to load a binary chunk (mode is 't')";

std::vector<uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

/// Lua's own compiler turns the text into a stripped binary chunk.
std::vector<uint8_t> Compiled(const fs::path& folder, const std::string& name, const std::string& code) {
  const fs::path text = folder / (name + ".lua");
  const fs::path binary = folder / (name + ".luac");
  Write(text, code);
  const Outcome compiled = Shell("luac5.3 -s -o " + binary.string() + " " + text.string());
  EXPECT_EQ(compiled.exitCode, 0) << compiled.output;
  return ReadBytes(binary);
}

/// The scripts played by the player from an archive that anyone can seal (its key is empty): the
/// minimal game, packed, started once so that its script archive sits in the cache, whose copy wins.
class ScriptBoundary : public MinimalGame {
 protected:
  ScriptBoundary() : MinimalGame("boundary") {}

  Outcome Play(int frames = 10) { return MinimalGame::Play(frames); }
  Outcome PlayMain(const std::string& main, int frames = 10) {
    WriteMain(main);
    Pack();
    return Play(frames);
  }
  /// Replaces the cached script archive with one sealed from these entries.
  void Reseal(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
    const fs::path cached = data_ / "AssetBundles" / StorageName("scripts/scripts.dat");
    ASSERT_TRUE(fs::is_regular_file(cached));
    quillon::corvane::ArchiveWriter writer;
    for (const auto& [name, bytes] : entries) ASSERT_TRUE(writer.Add(name, bytes));
    const auto sealed = writer.Seal("lua", {});
    ASSERT_TRUE(sealed);
    Write(cached, std::string(sealed->begin(), sealed->end()));
  }
};

TEST_F(ScriptBoundary, ACraftedBinaryMainScriptIsRefusedWithALoadErrorAndTheStartGoesOn) {
  Pack();
  ASSERT_EQ(Play().exitCode, 0);
  // print("crafted") with the constant index of its LOADK pushed far past the chunk's two constants:
  // Lua's undumper does not check it, so running the chunk reads memory outside the state.
  std::vector<uint8_t> chunk = Compiled(dir_, "crafted", "print('crafted')\n");
  // A stripped 5.3 chunk: 33 bytes of header, the upvalue count, an empty source name, two line words,
  // three bytes and the code length; the second instruction follows at 54.
  constexpr size_t kLoadK = 54;
  ASSERT_GT(chunk.size(), kLoadK + 4);
  uint32_t instruction = 0;
  std::memcpy(&instruction, chunk.data() + kLoadK, 4);
  ASSERT_EQ(instruction & 0x3Fu, 1u) << "the second instruction loads the string";
  instruction = (instruction & 0x3FFFu) | (0x3FFFFu << 14);
  std::memcpy(chunk.data() + kLoadK, &instruction, 4);
  Reseal({{"Main.lua", chunk}});

  const Outcome run = Play();
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.Says(kBinaryRefused)) << run.output;
  EXPECT_FALSE(run.Says("crafted")) << run.output;
}

TEST_F(ScriptBoundary, TheScriptsOwnLoadersTakeTextUnlessACallNamesAnotherMode) {
  const std::string main = R"(
local dumped = string.dump(function() return "ran" end)
local function second(...) return (tostring(select(2, ...)):gsub("\n", " ")) end
function Main()
  print("load: " .. second(load(dumped)))
  print("load named binary: " .. load(dumped, "=dumped", "b")())
  print("load text: " .. load("return 'text'")())
  local stem = os.tmpname()
  local file = io.open(stem .. "Disk.lua", "wb")
  file:write(dumped)
  file:close()
  print("loadfile: " .. second(loadfile(stem .. "Disk.lua")))
  print("dofile: " .. second(pcall(dofile, stem .. "Disk.lua")))
  package.path = stem .. "?.lua"
  print("require from disk: " .. second(pcall(require, "Disk")))
  print("require from the archive: " .. second(pcall(require, "Packed")))
  os.remove(stem .. "Disk.lua")
  os.remove(stem)
end
)";
  Write(source_ / "scripts" / "Main.lua", main);
  Pack();
  ASSERT_EQ(Play().exitCode, 0);
  Reseal({{"Main.lua", std::vector<uint8_t>(main.begin(), main.end())},
          {"Packed.lua", Compiled(dir_, "Packed", "return 'packed'\n")}});

  const Outcome run = Play();
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const char* refused :
       {"load: ", "loadfile: ", "dofile: ", "require from disk: ", "require from the archive: "}) {
    const size_t line = run.output.find(std::string("\n") + refused);
    ASSERT_NE(line, std::string::npos) << refused << "\n" << run.output;
    const std::string text = run.output.substr(line + 1, run.output.find('\n', line + 1) - line - 1);
    EXPECT_NE(text.find(kBinaryRefused), std::string::npos) << text;
  }
  EXPECT_TRUE(run.Says("load named binary: ran")) << run.output;
  EXPECT_TRUE(run.Says("load text: text")) << run.output;
}

TEST_F(ScriptBoundary, NumbersAnIntegerParameterCannotHoldAreArgumentErrors) {
  const Outcome run = PlayMain(R"(
local T = Quillon.TimeTool
local settings = Quillon.GameConfig.engineConfig
local function try(call)
  local ok, err = pcall(call)
  return ok and "accepted" or (tostring(err):match("^[^\n]*"):gsub("^[^:]*:%d+: ", ""))
end
function Main()
  print("offset 1e300: " .. try(function() return T.GetTimeMillsOffSet(1e300) end))
  print("offset -1e300: " .. try(function() return T.GetTimeMillsOffSet(-1e300) end))
  print("offset nan: " .. try(function() return T.GetTimeMillsOffSet(0/0) end))
  print("offset 2^63: " .. try(function() return T.GetTimeMillsOffSet(2^63) end))
  print("offset of now: " .. T.GetTimeMillsOffSet(T.GetTimeMills() + 0.0))
  print("date nan: " .. try(function() return T.ToLocalTime(0/0, "yyyy") end))
  print("int 2^40: " .. try(function() settings:SetInt("volume", 1 << 40) end))
  print("int -2^31 - 1: " .. try(function() settings:SetInt("volume", -2147483649.0) end))
  settings:SetInt("volume", -7.9)
  print("int -7.9 reads " .. settings:GetInt("volume", 0))
  settings:SetInt("volume", 2147483647.5)
  print("int 2^31 - 0.5 reads " .. settings:GetInt("volume", 0))
end
)");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const char* text : {
           "offset 1e300: bad argument #1 to 'GetTimeMillsOffSet' (integer in "
           "[-9223372036854775808, 9223372036854775807] expected, got 1e+300)",
           "offset -1e300: bad argument #1 to 'GetTimeMillsOffSet' (integer in",
           "offset 2^63: bad argument #1 to 'GetTimeMillsOffSet' (integer in",
           "offset of now: 0",
           "int 2^40: bad argument #2 to 'SetInt' (integer in [-2147483648, 2147483647] expected, got "
           "1099511627776)",
           "int -2^31 - 1: bad argument #2 to 'SetInt' (integer in [-2147483648, 2147483647] expected",
           "int -7.9 reads -7",
           "int 2^31 - 0.5 reads 2147483647",
       }) {
    EXPECT_TRUE(run.Says(text)) << text << "\n" << run.output;
  }
  // NaN prints as "nan" or "-nan", depending on its sign bit.
  EXPECT_TRUE(run.Says("offset nan: bad argument #1 to 'GetTimeMillsOffSet' (integer in")) << run.output;
  EXPECT_TRUE(run.Says("nan)")) << run.output;
  EXPECT_TRUE(run.Says("date nan: ArgumentError: NaN is no number of seconds from a date")) << run.output;
  EXPECT_FALSE(run.Says("accepted")) << run.output;
}

TEST_F(ScriptBoundary, ConstantsRefuseAssignmentAsReadOnlyVariablesDo) {
  const Outcome run = PlayMain(R"(
local function try(call)
  local ok, err = pcall(call)
  return ok and "assigned" or (tostring(err):match("^[^\n]*"):gsub("^[^:]*:%d+: ", ""))
end
function Main()
  local Q = Quillon
  print("constant: " .. try(function() Q.LogHandler.maxVisibleErrorLogLines = 6 end))
  print("through an object: " ..
        try(function() Q.GameRuntime.instance.logHandler.maxVisibleErrorLogLines = 6 end))
  print("string constant: " .. try(function() Q.GameConfig.GAME_CONFIG_FILE = "other.cfg" end))
  print("read-only variable: " .. try(function() Q.Singleton_Quillon_TaskManager.instance = false end))
  print("enum value: " .. try(function() Q.TaskPriority.High = 7 end))
  print("still " .. Q.LogHandler.maxVisibleErrorLogLines .. " " .. Q.GameConfig.GAME_CONFIG_FILE .. " " ..
        tostring(Q.TaskPriority.High))
end
)");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const char* text : {
           "constant: Quillon.LogHandler.maxVisibleErrorLogLines is read-only",
           "through an object: Quillon.LogHandler.maxVisibleErrorLogLines is read-only",
           "string constant: Quillon.GameConfig.GAME_CONFIG_FILE is read-only",
           "read-only variable: Quillon.Singleton_Quillon_TaskManager.instance is read-only",
           "enum value: Quillon.TaskPriority.High is read-only",
           "still 5 game-config.cfg High",
       }) {
    EXPECT_TRUE(run.Says(text)) << text << "\n" << run.output;
  }
}

TEST_F(ScriptBoundary, EveryFormOfAnAsyncAssetLoadTakesALuaFunctionAndANumberedPriority) {
  const Outcome run = PlayMain(R"(
local function report(form)
  return function(asset) print(form .. " loaded " .. tostring(asset ~= nil)) end
end
function Main()
  local M = Quillon.AssetBundleManager.Instance
  local path = "layout/launch/canvasroot.prefab"
  local forms = {
    {"path, type, function, priority", function() M:LoadAssetAsync(path, Engine.GameObject, report("path, type, function, priority"), 1) end},
    {"path, function, priority", function() M:LoadAssetAsync(path, report("path, function, priority"), 1) end},
    {"path, function, enum priority", function() M:LoadAssetAsync(path, report("path, function, enum priority"), Quillon.TaskPriority.High) end},
    {"path, type, function", function() M:LoadAssetAsync(path, Engine.GameObject, report("path, type, function")) end},
    {"path, function", function() M:LoadAssetAsync(path, report("path, function")) end},
  }
  for _, form in ipairs(forms) do
    local ok, err = pcall(form[2])
    print(form[1] .. " call " .. (ok and "taken" or tostring(err):match("^[^\n]*")))
  end
  local ok, err = pcall(function() M:LoadAssetAsync(path, {}, 1) end)
  print("a table for the callback: " .. tostring(err):match("^[^\n]*"))
end
)",
                               30);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const char* form : {"path, type, function, priority", "path, function, priority",
                           "path, function, enum priority", "path, type, function", "path, function"}) {
    EXPECT_TRUE(run.Says(std::string(form) + " call taken")) << form << "\n" << run.output;
    EXPECT_TRUE(run.Says(std::string(form) + " loaded true")) << form << "\n" << run.output;
  }
  EXPECT_TRUE(
      run.Says("a table for the callback: invalid arguments to method: "
               "Quillon.AssetBundleManager.LoadAssetAsync"))
      << run.output;
}

// Calls that used to crash the player: a search through a long text, a null download task that failed
// frames later, and voices on a manager with no voice sample. Each is now a result or a Lua error, and
// the player plays on to its quit.
TEST_F(ScriptBoundary, HostileCallsAreErrorsOrResultsAndThePlayerGoesOn) {
  const Outcome run = PlayMain(R"(
local function try(call)
  local ok, result = pcall(call)
  if ok then return "returned " .. tostring(result) end
  return (tostring(result):match("^[^\n]*"):gsub("^[^:]*:%d+: ", ""))
end
local frames, answered = 0, false
function Main()
  local IP = Quillon.IPTool
  local long = string.rep("a", 40000)
  print("no dot: [" .. IP.GetDomain(long) .. "]")
  print("host length " .. #IP.GetDomain("http://" .. long .. ".example:80/x"))
  local dotted = string.rep("1.", 30000)
  print("shape only: " .. tostring(IP.TryResovleIpv6(dotted) == dotted))
  print("ping: " .. try(function()
    return Quillon.IPPingTool.GetInstance():StartPing(long .. ".example:9000", 0.2, 1,
        function(host, ms) answered = true; print("ping answered " .. #host .. " " .. ms) end, 1)
  end))
  print("null download: " .. try(function() return Quillon.HttpDownloader.Instance:DownloadDirectly(nil) end))
  local bare = Engine.GameObject.New("bare"):AddComponent(Quillon.AudioManager)
  local clip = Engine.AudioClip.Create("shot", 800, 1, 8000, false)
  for _, n in ipairs({1, 2, 3, 4, 4}) do print("voice " .. n .. ": " .. try(function() return bare:PlayVoice(n, clip) end)) end
  print("source 4: " .. try(function() return bare:GetAudioSourceAI(4) end))
  UpdateBeat:Add(function()
    frames = frames + 1
    if answered and frames >= 30 then
      print("played on to frame " .. frames)
      Engine.Application.Quit()
    end
  end)
end
)",
                               3000);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const char* text : {
           "no dot: []",
           "host length 40008",
           "shape only: true",
           "ping: returned true",
           "ping answered 40013 ",
           "null download: ArgumentError: DownloadDirectly: task is null",
           "voice 1: InvalidOperationError: AudioManager has no voice sample source",
           "voice 4: InvalidOperationError: AudioManager has no voice sample source",
           "source 4: InvalidOperationError: AudioManager has no voice sample source",
           "played on to frame 30",
       }) {
    EXPECT_TRUE(run.Says(text)) << text << "\n" << run.output;
  }
  EXPECT_EQ(run.Count("AudioManager has no voice sample source"), 6) << run.output;
}

// Forms of one argument count are told apart without converting: a number is no name and a plain
// function no callback, except on the asset manager's asynchronous load (tested above). Constructors
// pick by count, and their error names a generic base with its type argument.
TEST_F(ScriptBoundary, OverloadsOfOneCountConvertNothingAndConstructorsPickByCount) {
  const Outcome run = PlayMain(R"(
local function try(call)
  local ok, result = pcall(call)
  if ok then return "returned " .. tostring(result) end
  return (tostring(result):match("^[^\n]*"):gsub("^[^:]*:%d+: ", ""))
end
function Main()
  local shaders = Engine.GameObject.New("shaded"):AddComponent(Quillon.ShaderReplace)
  print("shader 5: " .. try(function() return shaders:ChangeShader(5) end))
  print("shader true: " .. try(function() return shaders:ChangeShader(true) end))
  print("shader '5': " .. try(function() return shaders:ChangeShader("5") end))
  local Store = Quillon.DataConfigure
  print("store of two: " .. try(function() return "[" .. Store.New("x.cfg", ""):GetString("k", "d") .. "]" end))
  print("store of two, description: [" .. Store.New("x.cfg", "").description .. "]")
  print("store of three: " .. try(function() return Store.New("x.cfg", "", "mine").description end))
  print("store of one: " .. try(function() return Store.New("x.cfg") end))
  print("store of four: " .. try(function() return Store.New("x.cfg", "", "", "") end))
  print("singleton base of one: " .. try(function() return Quillon.Singleton_Quillon_TaskManager.New(1) end))
  print("singleton base of none: " .. try(function() return Quillon.Singleton_Quillon_TaskManager.New() ~= nil end))
end
)");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (const char* text : {
           "shader 5: invalid arguments to method: Quillon.ShaderReplace.ChangeShader",
           "shader true: invalid arguments to method: Quillon.ShaderReplace.ChangeShader",
           "shader '5': returned false",
           "store of two: returned [d]",
           "store of two, description: []",
           "store of three: returned mine",
           "store of one: invalid arguments to ctor method: Quillon.DataConfigure.New",
           "store of four: invalid arguments to ctor method: Quillon.DataConfigure.New",
           "singleton base of one: invalid arguments to ctor method: "
           "Quillon.Singleton<Quillon.TaskManager>.New",
           "singleton base of none: returned true",
       }) {
    EXPECT_TRUE(run.Says(text)) << text << "\n" << run.output;
  }
}

TEST_F(ScriptBoundary, ObjectsDumpTheirVariablesToTheScripts) {
  Write(source_ / "scenes" / "Entry.json", R"({"objects": [
    {"id": 1, "name": "GameEntry", "components": [{"type": "Quillon.GameEntry"}]},
    {"id": 2, "name": "door"},
    {"id": 3, "name": "holder", "components": [{"type": "Quillon.VariableList", "id": 4, "fields": {
        "variables": [{"name": "exit", "value": {"ref": 2}}, {"name": "self", "value": {"ref": 3}}]}}]},
    {"id": 5, "name": "bare"}]})");
  const Outcome run = PlayMain(R"(
function Main()
  local vars = Engine.GameObject.Find("holder"):DumpVariables()
  print("exit is " .. vars.exit.name .. ", self is " .. vars.self.name)
  print("bare gives " .. select("#", Engine.GameObject.Find("bare"):DumpVariables()))
end
)");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.Says("exit is door, self is holder")) << run.output;
  EXPECT_TRUE(run.Says("bare gives 0")) << run.output;
}

}  // namespace
