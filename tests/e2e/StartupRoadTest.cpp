/*
 * Packs small variations of the minimal sample and plays them, checking how the game starts,
 * reboots, recovers from damaged files and patches, and serves its scripts. A test edits source_,
 * calls Pack to build package_, calls Play, and then reads the printed output and the files left
 * in data_. That data folder carries over from one Play to the next, so a second call is a later
 * launch of the same install, and removing data_ makes the next one a first launch. Edits to
 * package_ have to come after Pack, which builds it anew.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/MinimalGame.h"
#include "platform/corvane/ArchiveWriter.h"
#include "platform/corvane/ServiceKeys.h"

namespace {

namespace fs = std::filesystem;

using quillon::testing::MinimalGame;
using quillon::testing::Outcome;
using quillon::testing::Shell;
using quillon::testing::StorageName;
using quillon::testing::Write;

/// A game made from the minimal sample with some files replaced, packed, and played in its own data folder.
class StartupRoad : public MinimalGame {
 protected:
  StartupRoad() : MinimalGame("startup") {}

  // Gives the tests a default of 30 frames and hides the base's Play. Tests that expect the start
  // to fail mostly ask for 10, and scripts that act in later frames ask for more.
  Outcome Play(int frames = 30) { return MinimalGame::Play(frames); }
};

TEST_F(StartupRoad, AFreshInstallReachesMainAndTheNextStartReusesTheCacheWithTheNextLogFile) {
  Pack();
  const Outcome first = Play();
  EXPECT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(first.Count("Hello from Main"), 1) << first.output;
  EXPECT_TRUE(first.Says("This is a new version app"));
  EXPECT_TRUE(fs::is_regular_file(data_ / "AssetBundles" / "version.json"));

  // Nothing is cleared between the two calls, so this start finds the cache, the launch count and
  // the log of the first.
  const Outcome second = Play();
  EXPECT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(second.Count("Hello from Main"), 1);
  EXPECT_TRUE(second.Says("launch count: 2"));
  EXPECT_FALSE(second.Says("This is a new version app")) << "the cache made by the first start is kept";
  EXPECT_TRUE(fs::is_regular_file(data_ / "logs" / "ql-1.log"));
  // This has to hold before the file is read below. The log goes through the packer's log command,
  // whose printed text is what gets searched.
  ASSERT_TRUE(fs::is_regular_file(data_ / "logs" / "ql-2.log"));
  const Outcome log = Shell(std::string(QUILLON_PACK) + " log " + (data_ / "logs" / "ql-2.log").string());
  EXPECT_EQ(log.exitCode, 0);
  EXPECT_TRUE(log.Says("launch count: 2")) << log.output;
}

// The script's first line runs each time the script is loaded. If the reboot made a new Lua state,
// `starts` would be 1 again and "Main of start 2" would never be printed.
TEST_F(StartupRoad, AScriptRebootKeepsTheLuaStateAndItsGlobals) {
  Write(source_ / "scripts" / "Main.lua", R"(
starts = (starts or 0) + 1
function OnLuaStateClean() print("clean after start " .. starts) end
function Main()
  print("Main of start " .. starts)
  if starts == 1 then Quillon.GameRuntime.instance:Reboot() end
end
)");
  Pack();
  const Outcome run = Play();
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // find gives npos, the largest size_t, for a text that is absent. Once main2 is known to exist,
  // the two comparisons below also fail when either earlier line was not printed, so those need no
  // check of their own.
  const size_t main1 = run.output.find("Main of start 1");
  const size_t clean = run.output.find("clean after start 1");
  const size_t main2 = run.output.find("Main of start 2");
  ASSERT_NE(main2, std::string::npos) << run.output;
  EXPECT_LT(main1, clean);
  EXPECT_LT(clean, main2);
  EXPECT_EQ(run.Count("clean after start"), 1) << "the reboot and the relaunch clean the scripts once";
  EXPECT_EQ(run.Count("launch count:"), 1) << "a reboot does not count as a launch";
}

// Start 2 prints the volume before setting it, so the first run shows 0. A new process begins with
// fresh Lua globals and counts from start 1 again, so "start 1: enus, volume 7" can only come from
// settings that were saved.
TEST_F(StartupRoad, AScriptChoosesALanguageAndRebootsAndALaterSettingIsStillSaved) {
  Write(source_ / "scripts" / "Main.lua", R"(
starts = (starts or 0) + 1
function Main()
  local settings = Quillon.GameConfig.engineConfig
  print("start " .. starts .. ": " .. Quillon.GameConfig.language .. ", volume " .. settings:GetInt("volume", 0))
  if starts == 1 then
    settings:SetString("language", "enus")
    Quillon.GameRuntime.instance:Reboot()
  elseif starts == 2 then
    settings:SetInt("volume", 7)
  end
end
)");
  Pack();
  const Outcome first = Play();
  EXPECT_TRUE(first.Says("start 2: enus, volume 0")) << first.output;
  // The save the reboot queued was written before the tasks were cleared, so the next change saves too.
  const Outcome next = Play(10);
  EXPECT_TRUE(next.Says("start 1: enus, volume 7")) << next.output;
}

TEST_F(StartupRoad, ACorruptScriptArchiveOffersRepairThenQuitWhenItFailsAgainSoon) {
  Write(source_ / "scenes" / "Entry.json", R"({"objects": [{"id": 1, "name": "GameEntry", "components": [
      {"type": "Quillon.GameEntry"}, {"type": "Quillon.GameStartMonitor"}]}]})");
  Pack();
  // This run is needed for its effect: it fills the cache that the next lines damage.
  ASSERT_EQ(Play().exitCode, 0);
  // The first start copied the script archive into the cache, which now wins over the package's copy.
  const fs::path cached = data_ / "AssetBundles" / StorageName("scripts/scripts.dat");
  // Write creates files and folders that do not exist, so with a wrong name it would damage
  // nothing and the test would go on with a healthy archive.
  ASSERT_TRUE(fs::is_regular_file(cached));
  Write(cached, "not an archive");

  const Outcome broken = Play();
  // A script archive that cannot be read still ends in a normal exit, unlike the failed starts
  // further down, which exit with 3.
  EXPECT_EQ(broken.exitCode, 0) << broken.output;
  EXPECT_TRUE(broken.Says("Failed to init script.")) << broken.output;
  EXPECT_TRUE(broken.Says("MessageBox: The game's files are damaged. Repair them now?")) << broken.output;
  EXPECT_FALSE(broken.Says("Hello from Main"));

  // The test itself changes nothing between these two starts. The second message depends on what
  // the start before it left behind, so the order of the calls matters.
  const Outcome again = Play();
  EXPECT_TRUE(again.Says("MessageBox: The game's files are still damaged.")) << again.output;
}

TEST_F(StartupRoad, TheLeastGameAsShippedLogsNoErrorAndAMissingLifecycleFunctionIsNamed) {
  Pack();
  const Outcome clean = Play();
  EXPECT_EQ(clean.exitCode, 0) << clean.output;
  EXPECT_TRUE(clean.Says("Hello from Main")) << clean.output;
  EXPECT_FALSE(clean.Says("Failed")) << clean.output;
  const Outcome log = Shell(std::string(QUILLON_PACK) + " log " + (data_ / "logs" / "ql-1.log").string());
  ASSERT_EQ(log.exitCode, 0) << log.output;
  // Shows that the log was really read; the loop below only looks for absent texts and would pass
  // on an empty output.
  EXPECT_TRUE(log.Says("Create Lua Client")) << log.output;
  for (const char* kind : {"[Error]", "[Exception]", "[Assert]"}) EXPECT_FALSE(log.Says(kind)) << log.output;

  Write(source_ / "scripts" / "Main.lua", "print('a game without its functions')\n");
  Pack();
  // The cached script archive wins over the packed one, so without this the second game would
  // still run the old Main.lua.
  fs::remove_all(data_);
  const Outcome bare = Play();
  EXPECT_EQ(bare.exitCode, 0) << bare.output;
  // Each function is reported once and the run still exits with 0, so a script without them does
  // not count as a failed start.
  for (const char* name : {"Main", "OnLuaStateDestroy"})
    EXPECT_EQ(bare.Count(std::string("Failed find lua global method: ") + name), 1) << bare.output;
}

TEST_F(StartupRoad, AFailedStartNamesTheErrorThatStoppedItNotAnEarlierOne) {
  // Without its texts the game logs an error early on, which does not stop it; the missing canvas does.
  fs::remove_all(source_ / "locale");
  // Together with the removed locale folder this gives two errors in one run. Only the one about
  // the canvas may appear in the closing "did not start" line.
  fs::remove(source_ / "bundles" / "layout" / "launch.bundle" / "CanvasRoot.prefab");
  Pack();
  const Outcome run = Play(10);
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_TRUE(run.Says("Failed to find launch package file: locale/enus.dat")) << run.output;
  // The newline at the end of the text makes sure that the reason stops there and no other error
  // is added to it.
  EXPECT_TRUE(run.Says("quillon-player: the game did not start: Failed load canvas root bundle\n"))
      << run.output;
}

TEST_F(StartupRoad, AMissingOrDamagedPackageStopsWithAClearMessageAndANonZeroExit) {
  Pack();
  fs::remove_all(package_ / "AssetBundles");
  const Outcome missing = Play(10);
  EXPECT_EQ(missing.exitCode, 3);
  EXPECT_TRUE(missing.Says("quillon-player: the game did not start: ")) << missing.output;

  // Packing again restores the folder removed above, so the second half starts from a whole
  // package.
  Pack();
  for (const auto& entry : fs::recursive_directory_iterator(package_ / "AssetBundles")) {
    // Only the contents of existing files change, so the directory walk is not disturbed by
    // entries that come or go.
    if (entry.path().extension() == ".qv") Write(entry.path(), "damaged");
  }
  // Clears what the previous start may have written, so that this one has to work from the damaged
  // package.
  fs::remove_all(data_);
  const Outcome damaged = Play(10);
  EXPECT_EQ(damaged.exitCode, 3);
  EXPECT_TRUE(damaged.Says("quillon-player: the game did not start: ")) << damaged.output;
  EXPECT_FALSE(damaged.Says("Hello from Main"));
}

TEST_F(StartupRoad, APatchLeftWaitingIsMergedIntoTheCacheAtTheFirstLaunch) {
  Pack();
  ASSERT_EQ(Play().exitCode, 0);
  // An update that could not copy its files leaves them waiting, its version among them.
  Write(data_ / "_updating" / "waiting-patch.txt", "waiting for apply patch");
  Write(data_ / "_updating" / "patched.txt", "new");
  // The three numbers are printed joined by points, so build 507 and resource 14779 become
  // "0.507.14779". Seeing that version shows that the patch was merged before the version was
  // read.
  Write(data_ / "_updating" / "version.json", R"({"major": 0, "build": 507, "resource": 14779})");
  const Outcome run = Play();
  EXPECT_TRUE(run.Says("Hello from Main")) << run.output;
  EXPECT_TRUE(run.Says("app version: 0.507.14779")) << run.output;
  EXPECT_TRUE(fs::is_regular_file(data_ / "AssetBundles" / "patched.txt"));
  // With the waiting folder gone, the next launch has no patch left to merge.
  EXPECT_FALSE(fs::exists(data_ / "_updating"));
}

TEST_F(StartupRoad, AFailedPatchMergeDropsTheCachedVersionSoTheCacheIsRebuilt) {
  Pack();
  ASSERT_EQ(Play().exitCode, 0);
  // A folder where the patch has a file: that file cannot be copied.
  Write(data_ / "AssetBundles" / "clash" / "inside.txt", "");
  // The cache holds a folder named clash and the patch a plain file of the same name, so the merge
  // fails at this entry.
  Write(data_ / "_updating" / "clash", "a file");
  Write(data_ / "_updating" / "waiting-patch.txt", "waiting for apply patch");
  const Outcome run = Play();
  EXPECT_TRUE(run.Says("Failed merge patch files")) << run.output;
  // This is the line a fresh install prints, so the start went on as if no version had been
  // cached.
  EXPECT_TRUE(run.Says("This is a new version app")) << run.output;
  EXPECT_TRUE(run.Says("Hello from Main"));
  EXPECT_FALSE(fs::exists(data_ / "AssetBundles" / "clash")) << "the new build's start cleared the cache";
}

TEST_F(StartupRoad, AManifestThatThrowsWhileStartingCountsAsAFailedStep) {
  Pack();
  // Bundles that need each other: the manifest reader refuses them with an exception.
  quillon::corvane::ArchiveWriter writer;
  writer.Add("deps.json", R"({"bundles": [{"bundleName": "a", "dependencies": ["b"]},
                                          {"bundleName": "b", "dependencies": ["a"]}], "files": []})");
  // The manifest is sealed like a real one, so that the player can open it and gets as far as the
  // circular dependencies. Plain text here would test a damaged archive instead.
  const auto sealed = writer.Seal("CVM", quillon::corvane::ServiceKeys::ArchiveKey());
  ASSERT_TRUE(sealed);
  // This comes after Pack so that it replaces the packed manifest. Building the string from
  // iterators keeps any zero bytes in the sealed data.
  Write(package_ / "AssetBundles" / StorageName("deps.json"), std::string(sealed->begin(), sealed->end()));
  const Outcome run = Play(10);
  EXPECT_EQ(run.exitCode, 3) << run.output;
  // The word comes from the exception's message, so the error was caught and reported and did not
  // end the process by itself.
  EXPECT_TRUE(run.Says("cycle")) << run.output;
}

}  // namespace

// The tween runs from 0 to 5 in half a second. At 60 frames a second, frame 15 is at 0.25 s,
// halfway through, and frame 45 at 0.75 s, well after the end.
TEST_F(StartupRoad, AScriptMovesAnObjectWithATweenAsTheFramesGoBy) {
  Write(source_ / "scripts" / "Main.lua", R"(
local frames = 0
function Main()
  local cube = Engine.GameObject.New("Cube")
  local x = 0
  GlideExtension.ToFloat(function() return x end, function(v)
    x = v
    cube.transform.position = Engine.Vector3.New(v, 1, 0)
  end, 5, 0.5)
  UpdateBeat:Add(function()
    frames = frames + 1
    if frames == 15 or frames == 45 then
      print(string.format("frame %d x %.3f y %.1f", frames, cube.transform.position.x, cube.transform.position.y))
    end
  end)
end
)");
  Pack();
  // The script prints for the last time at frame 45, so the run has to be longer than that.
  const Outcome run = Play(50);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.Says("frame 45 x 5.000 y 1.0")) << "the tween ends exactly on its end value\n"
                                                  << run.output;
  // Shows that the line exists at all; otherwise the check below would pass for a script that
  // printed nothing.
  EXPECT_TRUE(run.Says("frame 15 x ")) << run.output;
  EXPECT_FALSE(run.Says("frame 15 x 5.000")) << "a quarter of a second in, it is still moving";
}

TEST_F(StartupRoad, SignInTokenAndAdResultsReachTheScriptsInLaterFrames) {
  Write(source_ / "scripts" / "Main.lua", R"(
function OnEvent(name, ...)
  print("event " .. name .. " " .. table.concat({...}, ","))
  if name == "fireBaseAuthSucceed" then Quillon.SDKManager.instance:getSDK():GetToken("googleplay") end
end
function Main()
  Quillon.EventDispatcher.SetLuaDispatcher(OnEvent)
  local sdk = Quillon.SDKManager.instance:getSDK()
  local ads = sdk.admobSDK
  ads.onAdPaidCallback = function() print("ad paid") end
  ads.onAdClosedCallback = function() print("ad closed") end
  sdk:LoginSDK("googleplay")
  local frames = 0
  UpdateBeat:Add(function()
    frames = frames + 1
    if frames == 10 then ads:ShowRewardedAd() end
  end)
  print("asked")
end
)");
  Pack();
  // The script asks for the ad in its tenth update, which leaves about 30 frames for the results
  // to arrive.
  const Outcome run = Play(40);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const size_t asked = run.output.find("asked");
  ASSERT_NE(asked, std::string::npos) << run.output;
  const size_t signedIn = run.output.find("event fireBaseAuthSucceed Player,user-1");
  // An absent line would give npos, which is greater than `asked`, and the comparison below would
  // pass by mistake.
  ASSERT_NE(signedIn, std::string::npos) << run.output;
  EXPECT_GT(signedIn, asked) << "results come in a later frame";
  // OnEvent asks for the token while it handles the sign-in event, so this line also shows that a
  // request made from inside a callback is answered.
  EXPECT_TRUE(run.Says("event fireBaseGetTokenSucceed id-token")) << run.output;
  EXPECT_FALSE(run.Says("admobShowFailed")) << "the ad loaded at start-up is ready by then";
  const size_t paid = run.output.find("ad paid");
  ASSERT_NE(paid, std::string::npos) << run.output;
  // Searching from `paid` onward checks the order too: a close reported before the payment would
  // not be found.
  EXPECT_NE(run.output.find("ad closed", paid), std::string::npos) << run.output;
}

// The player moves 2 units a frame along x, and marker i stands at x = 20 * i + 5. Marker 0 at 5
// is soon left behind, marker 2 is at 45, and marker 5 at 105 is passed between frames 52 and 53.
TEST_F(StartupRoad, AScriptWalksThroughStreamedMarkersThatShowAndHideByDistance) {
  Write(source_ / "scripts" / "Main.lua", R"(
local frames = 0
function Main()
  local player = Engine.GameObject.New("player")
  Quillon.GameRuntime.instance:SetTarget(player.transform)
  Quillon.SceneMgr.instance.minCheckDistance = 1
  for i = 0, 9 do
    local marker = Engine.GameObject.New("marker" .. i)
    marker.transform.position = Engine.Vector3.New(20 * i + 5, 0, 5)
    local streamed = marker:AddComponent(Quillon.SceneObject)
    streamed.lodExpressType = 1
    streamed.visibleChange = function(visible)
      print(string.format("frame %d marker%d %s %s", frames, i, visible and "shown" or "hidden",
                          tostring(marker.activeSelf)))
    end
  end
  UpdateBeat:Add(function()
    frames = frames + 1
    player.transform.position = Engine.Vector3.New(frames * 2, 0, 0)
  end)
end
)");
  Pack();
  const Outcome run = Play(60);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The second word is the marker's activeSelf inside the callback, so "shown true" and "hidden
  // false" show that the object was already switched when the script was told.
  EXPECT_TRUE(run.Says("marker0 shown true")) << run.output;
  EXPECT_TRUE(run.Says("marker2 shown true")) << run.output;
  EXPECT_TRUE(run.Says("marker0 hidden false")) << run.output;
  EXPECT_TRUE(run.Says("marker5 shown true")) << run.output;
  EXPECT_FALSE(run.Says("marker9 shown")) << "120 m on, the last marker at 185 m is still out of reach";
}
