/*
 * Tests two root components by stepping a simulated engine: ApplicationTool, which reports focus,
 * pause and screen changes to the scripts, and GameStartMonitor, which prompts the user when the
 * start takes too long. Each fixture installs process-wide state, a timer instance or the
 * monitor's hooks, and removes it again in its destructor. The tests then advance time in small
 * steps and compare the recorded script events, log lines or prompts.
 */
#include <filesystem>
#include <fstream>

#include "core/config/GameConfig.h"
#include "core/timer/PriorityTimer.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/device/PlayerPrefs.h"
#include "runtime/root/ApplicationTool.h"
#include "runtime/root/GameRuntime.h"
#include "runtime/root/GameStartMonitor.h"
#include "support/AppTest.h"

namespace quillon {
namespace {

class ApplicationToolTest : public testing::AppTest {
 protected:
  ApplicationToolTest() {
    Ref<engine::GameObject> root = engine::GameObject::Create("Quillon");
    // The timer instance is in place before the tool is added, since the tool's poll runs on it.
    PriorityTimer::SetInstance(root->AddComponent<PriorityTimer>());
    root->AddComponent<GameRuntime>();
    tool = root->AddComponent<ApplicationTool>();
    Step();  // starts the tool and its poll
  }
  ~ApplicationToolTest() override { PriorityTimer::SetInstance(nullptr); }

  Ref<ApplicationTool> tool;
};

TEST_F(ApplicationToolTest, FocusAndPauseReachTheScripts) {
  Engine().SetFocused(false);
  Engine().SetPaused(true);
  Engine().SetPaused(false);
  EXPECT_EQ(Events(), (std::vector<std::string>{"application.focus:false", "application.pause:true",
                                                "application.pause:false"}));
}

TEST_F(ApplicationToolTest, AScreenSizeChangeIsReportedOnceAtTheNextPoll) {
  engine::Device::SetScreenSize(1920, 1080);
  Step(0.1f);
  EXPECT_TRUE(Events().empty()) << "the poll runs every 0.2 s";
  // Ten more steps cover about 1 s and so several polls, yet the change may appear only once.
  for (int i = 0; i < 10; ++i) Step(0.1f);
  EXPECT_EQ(Events(), std::vector<std::string>{"screen.resize:1920,1080"});
  EXPECT_EQ(tool->screenWidth, 1920);
}

TEST_F(ApplicationToolTest, APortraitScreenTurnsBackToLandscapeAtMostOnceIn2000Ms) {
  engine::Device::SetOrientation(engine::ScreenOrientation::Portrait);
  Step(0.3f);
  EXPECT_EQ(engine::Device::Facts().orientation, engine::ScreenOrientation::Portrait) << "not asked for";

  tool->disallowPortriat = true;
  Step(0.3f);
  EXPECT_EQ(engine::Device::Facts().orientation, engine::ScreenOrientation::LandscapeLeft);
  engine::Device::SetOrientation(engine::ScreenOrientation::PortraitUpsideDown);
  // This poll comes about 0.3 s after the first reset, well inside the 2000 ms, so the new
  // portrait orientation stays and the warning count remains at one.
  Step(0.3f);
  EXPECT_EQ(engine::Device::Facts().orientation, engine::ScreenOrientation::PortraitUpsideDown);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "auto reset to Landscape"), 1);
}

TEST_F(ApplicationToolTest, DestructionDeletesThePollTimer) {
  engine::EngineObject::DestroyImmediate(tool);
  // The tool is already destroyed here, so its field is read through the raw pointer that the
  // reference still holds.
  EXPECT_EQ(tool.Get()->timerHandle, 0);
  engine::Device::SetScreenSize(800, 600);
  for (int i = 0; i < 5; ++i) Step(0.1f);
  EXPECT_TRUE(Events().empty());
}

class StartMonitorTest : public testing::AppTest {
 protected:
  StartMonitorTest() {
    // A stored error time from an earlier run would make the very first timeout count as a repeat.
    engine::PlayerPrefs::DeleteKey(GameStartMonitor::kLastErrorTimeKey);
    GameStartMonitor::clock = [this] { return now; };
    GameStartMonitor::showPrompt = [this](StartupPrompt prompt) { prompts.push_back(std::move(prompt)); };
    monitor = engine::GameObject::Create("Entry")->AddComponent<GameStartMonitor>();
  }
  ~StartMonitorTest() override {
    // Both hooks are static and capture this fixture, so they must not outlive it.
    GameStartMonitor::clock = nullptr;
    GameStartMonitor::showPrompt = nullptr;
  }

  int64_t now = 1'700'000'000;
  std::vector<StartupPrompt> prompts;
  Ref<GameStartMonitor> monitor;
};

TEST_F(StartMonitorTest, ASecondTimeoutWithin600SecondsOffersQuitInsteadOfRepair) {
  struct Case {
    int64_t later;
    const char* offers;
  };
  for (const Case& c :
       {Case{0, "host.repaire"}, Case{600, "host.package_break"}, Case{601, "host.repaire"}}) {
    // The offsets add up, because every timeout stores its own time as the new reference. A gap of
    // exactly 600 s still counts as a repeat, while 601 s after that one offers the repair again.
    now += c.later;
    monitor->startStateTimeout();
    ASSERT_FALSE(prompts.empty());
    EXPECT_EQ(prompts.back().content, c.offers) << c.later;
    EXPECT_EQ(prompts.back().title, "host.hint");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameStartMonitor::kLastErrorTimeKey), now);
  }
  EXPECT_EQ(GameStartMonitor::GetInstance().Get(), monitor.Get());
}

TEST_F(StartMonitorTest, TheArmedWatchdogFiresAfterItsTimeoutUnlessStopped) {
  monitor->monitorStartState(1.0f);
  for (int i = 0; i < 5; ++i) Step(0.1f);
  // Stopped at 0.5 s of 1.0 s. The ten steps that follow would pass the limit if the watchdog were
  // still armed.
  monitor->stopMonitor();
  for (int i = 0; i < 10; ++i) Step(0.1f);
  EXPECT_TRUE(prompts.empty());
  monitor->monitorStartState(1.0f);
  // Eleven steps make 1.1 s, which leaves a margin over the timeout for rounding in the summed
  // floats.
  for (int i = 0; i < 11; ++i) Step(0.1f);
  EXPECT_EQ(prompts.size(), 1u);
}

TEST_F(StartMonitorTest, RepairClearsTheCacheAndRunsTheStartSceneAgain) {
  const std::filesystem::path cache = std::filesystem::path(::testing::TempDir()) / "monitor-cache";
  std::filesystem::create_directories(cache / "ab");
  std::ofstream(cache / "ab" / "stale.qv") << "old";
  GameConfig::cachedAssetPath = cache.string();
  monitor->repaire();
  // The cache folder itself must still exist afterwards; only its contents are gone.
  EXPECT_TRUE(std::filesystem::is_directory(cache));
  EXPECT_FALSE(std::filesystem::exists(cache / "ab"));
  EXPECT_EQ(log.Count(engine::LogType::Error, "Entry"), 1) << "the test has no scene folders to load it from";
  std::filesystem::remove_all(cache);
}

}  // namespace
}  // namespace quillon
