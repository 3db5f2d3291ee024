#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/MinimalGame.h"
#include "platform/corvane/ServiceKeys.h"

namespace {

namespace fs = std::filesystem;

using quillon::testing::MinimalGame;
using quillon::testing::Outcome;
using quillon::testing::Shell;
using quillon::testing::Write;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The minimal sample with its Main replaced, packed and played on a phone's road (the player runs the
/// Java side's stand-in over the package), in a data folder of its own.
class DeviceFiles : public MinimalGame {
 protected:
  DeviceFiles() : MinimalGame("device") {}

  void Pack(const std::string& main) {
    WriteMain(main);
    MinimalGame::Pack();
  }
  /// Packs a login bundle that depends on a base bundle, and a Main that asks for login twice (the second
  /// time from the first answer's callback, then sets `answered`) and goes on with `rest`, which ends Main.
  void PackLoginWaitingForBase(const std::string& rest) {
    Write(source_ / "bundles" / "ui" / "base.bundle" / "font.txt", "font");
    Write(source_ / "bundles" / "ui" / "login.bundle" / "depends.txt", "ui/base.bundle\n");
    Write(source_ / "bundles" / "ui" / "login.bundle" / "login.txt", "login");
    Pack(R"(
local manager = Quillon.AssetBundleManager.Instance
local login, base = manager:FileName2BundleName('ui/login/login.txt'), manager:FileName2BundleName('ui/base/font.txt')
local function valid(record) return record ~= nil and record.isValid end
local answered = false
function Main()
  manager:LoadBundleAsync(login, Quillon.TaskPriority.Normal, function(record)
    print('login answered ' .. tostring(valid(record)))
    manager:LoadBundleAsync(login, Quillon.TaskPriority.Normal, function(again)
      print('login answered again ' .. tostring(valid(again)))
      answered = true
    end)
  end)
)" + rest);
  }
  /// Plays until the scripts quit, or the frames run out.
  Outcome Play(int frames = 50000000) { return MinimalGame::Play(frames); }
};

/// A process id that no process has any more.
pid_t EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST_F(DeviceFiles, ASettingsSaveKilledBeforeItsRenameLeavesNoTemporaryFileAfterTheNextStart) {
  Pack("function Main()\n  Quillon.GameConfig.engineConfig:SetInt('volume', 3)\n  print('saved')\nend\n");
  ASSERT_TRUE(Play(10).Says("saved"));
  const fs::path store = data_ / "config" / "engine-config.cfg";
  ASSERT_TRUE(fs::is_regular_file(store));
  // What saves killed between write and rename leave, and the temporary of a save still running elsewhere.
  const std::string stale = store.string() + ".tmp." + std::to_string(EndedProcess());
  const std::string running = store.string() + ".tmp." + std::to_string(getpid()) + ".0";
  for (const std::string& path : {stale + ".0", stale + ".12", running}) Write(path, "half a save");
  Write(data_ / "config" / "other.cfg.tmp.1.0", "not the store's");

  const Outcome next = Play(10);
  EXPECT_TRUE(next.Says("saved")) << next.output;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(data_ / "config")) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"engine-config.cfg",
                                             "engine-config.cfg.tmp." + std::to_string(getpid()) + ".0",
                                             "other.cfg.tmp.1.0"}));
}

TEST_F(DeviceFiles, PackageFilesExtractAsynchronouslyThroughTheJavaSide) {
  Pack(R"(
local pending = 2
local function done() pending = pending - 1; if pending == 0 then Engine.Application.Quit() end end
function Main()
  local fs = Quillon.FileSystem
  fs.ExtractFileAsync('layout/launch.bundle', function(ok) print('extracted bundle ' .. tostring(ok)); done() end)
  local copy = Quillon.GameConfig.persistentDataPath .. '/copies/version.json'
  local extractor = Quillon.AndroidFileExtractor.New('AssetBundles/version.json', copy, function(ok)
    print('extracted version ' .. tostring(ok))
    done()
  end)
  extractor:Start()
end
)");
  const Outcome run = Play();
  EXPECT_TRUE(run.Says("extracted bundle true")) << run.output;
  EXPECT_TRUE(run.Says("extracted version true")) << run.output;
  EXPECT_EQ(Read(data_ / "copies" / "version.json"), Read(package_ / "AssetBundles" / "version.json"));
  // The bundle lands in the cache under its storage name, which the start-up road had not copied out.
  const std::string digest = Shell("printf '%s' 'layout/launch.bundle' | md5sum").output.substr(0, 32);
  const std::string stored = "AssetBundles/" + digest.substr(0, 2) + "/" + digest + ".qv";
  ASSERT_TRUE(fs::is_regular_file(package_ / stored));
  EXPECT_EQ(Read(data_ / stored), Read(package_ / stored));
}

/// A bundle waits for its dependency when the scripts remove the dependency's loader: the wait goes on with
/// a fresh load, the bundle answers its callers, later requests answer, and unloading can free both.
TEST_F(DeviceFiles, ABundleWhoseDependencyIsRemovedWhileItWaitsStillLoadsAndCanBeFreed) {
  PackLoginWaitingForBase(R"(
  local removed, frames = false, 0
  UpdateBeat:Add(function()
    frames = frames + 1
    if answered or frames == 100000 then
      print('unloaded ' .. manager:UnloadUnusedBundle() .. ' then ' .. manager:UnloadUnusedBundle())
      Engine.Application.Quit()
    end
    local loader = manager:FindLoader(base)
    if not removed and loader and not loader.isComplete then
      removed = true
      print('removing the dependency while login is ' .. tostring(manager:FindLoader(login).state))
      manager:RemoveBundle(base)
    end
  end)
end
)");
  const Outcome run = Play();
  EXPECT_TRUE(run.Says("removing the dependency while login is 2")) << run.output;  // LoadingDependency
  EXPECT_EQ(run.Count("login answered true"), 1) << run.output;
  EXPECT_TRUE(run.Says("login answered again true")) << run.output;
  // The walk meets the dependant first, whose end frees the dependency it reaches next.
  EXPECT_TRUE(run.Says("unloaded 2 then 0")) << run.output;
}

/// A script cancels the callbacks of a dependency that a bundle waits for: the script's own callback on the
/// dependency goes, the bundle still loads and answers once, and a later request answers too.
TEST_F(DeviceFiles, CancellingADependencyWhileABundleWaitsForItStillLoadsTheBundle) {
  PackLoginWaitingForBase(R"(
  manager:LoadBundleAsync(base, Quillon.TaskPriority.Normal, function() print('base answered') end)
  local cancelled, frames = false, 0
  UpdateBeat:Add(function()
    frames = frames + 1
    if answered or frames == 100000 then
      print('base complete ' .. tostring(manager:FindLoader(base).isComplete))
      Engine.Application.Quit()
    end
    local loader, waiting = manager:FindLoader(base), manager:FindLoader(login)
    if not cancelled and not loader.isComplete and waiting.state == 2 then  -- LoadingDependency
      cancelled = true
      print('cancelling the dependency while login is ' .. tostring(waiting.state))
      loader:Cancel()
    end
  end)
end
)");
  const Outcome run = Play();
  EXPECT_TRUE(run.Says("cancelling the dependency while login is 2")) << run.output;  // LoadingDependency
  EXPECT_EQ(run.Count("login answered true"), 1) << run.output;
  EXPECT_TRUE(run.Says("login answered again true")) << run.output;
  EXPECT_FALSE(run.Says("base answered")) << run.output;
  EXPECT_TRUE(run.Says("base complete true")) << run.output;
}

/// The native log file as a reader written from its layout alone sees it: the flags word first, then the
/// records, which hold the run's lines.
TEST_F(DeviceFiles, TheNativeLogFileIsItsFlagsWordThenRecords) {
  Pack("function Main()\n  Engine.Debug.Log('written by the scripts')\nend\n");
  const Outcome run = Play(10);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const fs::path log = data_ / "logs" / "ql-1.log";
  const std::string bytes = Read(log);
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x03\0\0\0", 4));  // scrambled and compressed
  std::string key;
  for (uint8_t b : quillon::corvane::ServiceKeys::LogKey())
    key += "0123456789abcdef"[b >> 4], key += "0123456789abcdef"[b & 15];
  const Outcome decoded = Shell("python3 " + std::string(QUILLON_SOURCE) + "/tests/peers/decode_log.py " +
                                log.string() + " " + key);
  EXPECT_EQ(decoded.exitCode, 0) << decoded.output;
  EXPECT_TRUE(decoded.Says("launch count: 1")) << decoded.output;
  EXPECT_TRUE(decoded.Says("written by the scripts")) << decoded.output;
  const Outcome viewed = Shell(std::string(QUILLON_PACK) + " log " + log.string());
  EXPECT_EQ(viewed.exitCode, 0) << viewed.output;
  EXPECT_TRUE(viewed.Says("written by the scripts")) << viewed.output;
}

}  // namespace
