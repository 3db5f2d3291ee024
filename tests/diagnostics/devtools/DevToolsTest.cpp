#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/config/GameConfig.h"
#include "core/log/LogHandler.h"
#include "core/native/LogStream.h"
#include "core/support/CoreTest.h"
#include "diagnostics/devtools/DebugCommand.h"
#include "diagnostics/devtools/FpsDisplay.h"
#include "diagnostics/devtools/FpsRecorder.h"
#include "diagnostics/logview/LogErrorView.h"
#include "diagnostics/logview/OutLog.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"
#include "runtime/root/GameRuntime.h"
#include "ui/overlays/IMUIManager.h"

namespace quillon {
namespace {

using engine::Vector2;

class DevTools : public testing::CoreTest {
 protected:
  DevTools() { engine::Device::SetScreenSize(1280, 720); }

  /// One frame; a press, when given, goes down in it (pixels from the bottom left).
  void Frame(float seconds, std::optional<Vector2> press = std::nullopt) {
    if (press) {
      engine::Input::Inject({.type = engine::InputEvent::Type::MouseMove, .position = *press});
      engine::Input::Inject({.type = engine::InputEvent::Type::MouseDown, .button = 0, .position = *press});
    }
    Step(seconds);
    if (press)
      engine::Input::Inject({.type = engine::InputEvent::Type::MouseUp, .button = 0, .position = *press});
  }
  std::vector<engine::UiDraw> GuiTexts() {
    std::vector<engine::UiDraw> texts;
    for (const engine::UiDraw& draw : engine::CanvasUpdateRegistry::Instance()->DrawList().GuiDraws()) {
      if (!draw.text.empty()) texts.push_back(draw);
    }
    return texts;
  }
};

TEST_F(DevTools, TheRecorderAveragesTheLastRingAndCallsAtEveryFullRing) {
  FpsRecorder recorder(60);
  int full = 0;
  recorder.onCacheFull = FpsRecorder::DelegateCacheFull::FromCallable([&] { ++full; });
  for (int i = 0; i < 30; ++i) recorder.RecordFps(50);
  EXPECT_EQ(recorder.averageFps(), 50);  // over the samples so far until the ring is full
  for (int i = 0; i < 30; ++i) recorder.RecordFps(60);
  EXPECT_EQ(recorder.averageFps(), 55);
  EXPECT_EQ(full, 1);
  recorder.RecordFps(7);
  EXPECT_EQ(recorder.GetFpsList()[0], 7);  // the 61st sample overwrote slot 0
  EXPECT_EQ(recorder.GetFpsList()[1], 50);
  for (int i = 0; i < 59; ++i) recorder.RecordFps(40);
  EXPECT_EQ(recorder.averageFps(), (7 + 59 * 40) / 60);
  EXPECT_EQ(full, 2);
  EXPECT_EQ(recorder.GetFpsCount(), 120);
  EXPECT_THROW(FpsRecorder(0), ArgumentError);
}

TEST_F(DevTools, TheFpsDisplayMeasuresOnceASecondAndLogsEachMinuteAndHour) {
  Ref<FpsDisplay> display = engine::GameObject::Create("fps")->AddComponent<FpsDisplay>();
  EXPECT_EQ(display->currentFps(), 0);
  Frame(0.5f);  // starts the watch
  Frame(0.999f);
  EXPECT_EQ(display->currentFps(), 0);  // 999 ms: no measurement
  Frame(0.001f);
  EXPECT_EQ(display->currentFps(), 3);  // 1000 ms, three frames counted since the start
  EXPECT_EQ(FpsDisplay::FPS, 3);
  EXPECT_EQ(display->text(), "");  // the label is rebuilt only while shown

  // One frame of 2.5 s: 0.4 frames a second, recorded as 0; the label rounds halves away from zero.
  display->uiVisible = true;
  Frame(2.5f);
  EXPECT_FLOAT_EQ(display->currentFps(), 0.4f);
  EXPECT_EQ(display->text(), "fps0 ");
  EXPECT_EQ(display->fpsRecorderMinute()->GetFpsList()[1], 0);
  for (int i = 0; i < 148; ++i) Frame(0.001f);
  Frame(2.5f - 0.148f);
  EXPECT_NEAR(display->currentFps(), 59.6f, 0.05f);
  EXPECT_EQ(display->text(), "fps60 ");
  display->extraInfo = "ping 30";
  display->uiVisible = false;
  Frame(1);
  EXPECT_EQ(display->text(), "fps60 ");

  // Every 60 measurements a minute line and an hour sample; every 60 minutes an hour line.
  const int before = display->fpsRecorderMinute()->GetFpsCount();
  for (int i = before; i < 3600; ++i) Frame(1);
  EXPECT_EQ(log.Count(engine::LogType::Log, "Last 1 minute fps: "), 60);
  EXPECT_EQ(log.Count(engine::LogType::Log, "Last 1 minute fps: 1"), 59);
  EXPECT_EQ(log.Count(engine::LogType::Log, "Last 1 hour fps: 1"), 1);
  EXPECT_EQ(display->averageFpsHour(), 1);
}

class Gesture : public DevTools {
 protected:
  Gesture() {
    command = engine::GameObject::Create("console")->AddComponent<DebugCommand>();
    Frame(0.25f);
  }
  void Corners() {
    for (Vector2 at : {Vector2(100, 620), Vector2(1180, 620), Vector2(1180, 100), Vector2(100, 100)})
      Press(at);
  }
  /// A press in its frame, then its release a frame later.
  void Press(Vector2 at) {
    Frame(0.25f, at);
    Frame(0.25f);
  }
  void Code(Vector2 at = {50, 700}) { Press(at); }
  Ref<DebugCommand> command;
};

TEST_F(Gesture, WrongPressesAndTimingsResetTheRecogniser) {
  // A press in the middle after three corners starts the gesture over.
  command->morseCode = {1};
  Press({100, 620});
  Press({1180, 620});
  Press({1180, 100});
  Press({640, 360});
  EXPECT_EQ(command->firstPlace(), 0);
  Press({100, 100});  // the fourth corner alone is not the first
  EXPECT_FALSE(command->firstSucceed());

  // Rotating between corner presses rebuilds the squares and keeps the progress.
  Press({100, 620});
  engine::Device::SetScreenSize(720, 1280);
  Frame(0.25f);
  EXPECT_EQ(command->morseScopeCodeX()[1], 520);
  EXPECT_EQ(command->morseScopeCodeY()[1], 1080);
  Press({620, 1180});
  EXPECT_EQ(command->firstPlace(), 2);
  engine::Device::SetScreenSize(1280, 720);
  Press({1180, 100});
  Press({100, 100});
  EXPECT_TRUE(command->firstSucceed());
  Code({50, 700});
  EXPECT_TRUE(command->isVisible());
}

TEST_F(Gesture, ShortPressesComeUnderASecondAndLongOnesBetweenOneAndThree) {
  command->morseCode = {1, 1};
  Corners();
  Code();        // accepted; the timer now runs
  Frame(0.25f);  // with the release frame: 0.5 s
  Frame(0.25f);
  Frame(0.25f, Vector2(50, 700));  // exactly 1 s: too late for a short press
  Frame(0.25f);                    // the failure resets at the next frame
  EXPECT_FALSE(command->firstSucceed());
  EXPECT_FALSE(command->isVisible());

  command->morseCode = {1, 0};
  Corners();
  Code();
  for (int i = 0; i < 10; ++i) Frame(0.25f);
  Frame(0.25f, Vector2(50, 700));  // 3 s: too late for a long press too
  Frame(0.25f);
  EXPECT_FALSE(command->isVisible());
  EXPECT_FALSE(command->firstSucceed());

  // A sequence that starts with a long press can never be completed.
  command->morseCode = {0};
  Corners();
  Code();
  EXPECT_FALSE(command->isVisible());

  // An empty sequence, or one as long as the presses matched, opens at the next frame.
  command->morseCode = {1, 1, 1};
  Corners();
  Code();
  command->morseCode = {1};
  Frame(0.25f);
  EXPECT_TRUE(command->isVisible());
  EXPECT_TRUE(IMUIManager::IsVisible());
}

TEST_F(Gesture, OnlyTheLastStartedConsoleDrawsItsWindow) {
  Ref<DebugCommand> second = engine::GameObject::Create("second")->AddComponent<DebugCommand>();
  Frame(0.25f);
  EXPECT_EQ(DebugCommand::Instance, second);
  command->ShowConsoleView(true);
  Frame(0.25f);
  EXPECT_TRUE(GuiTexts().empty());  // the first one is open but not the instance
  second->ShowConsoleView(true);
  Frame(0.25f);
  ASSERT_EQ(GuiTexts().size(), 1u);
  EXPECT_EQ(GuiTexts()[0].text, "调试控制台");
  EXPECT_EQ(second->windowRect(), engine::Rect(10, 10, 0.12f * 720, 0.12f * 720));
  engine::EngineObject::DestroyImmediate(second->GetGameObject());
  EXPECT_FALSE(DebugCommand::Instance);
  Frame(0.25f);
  EXPECT_TRUE(GuiTexts().empty());
}

TEST_F(DevTools, TheDebugTimerShowsHowLongItHasBeenEnabled) {
  Ref<DebugTimer> timer = engine::GameObject::Create("timer")->AddComponent<DebugTimer>();
  for (int i = 0; i < 10; ++i) Frame(0.25f);
  EXPECT_EQ(timer->Text(), "2.50s");
  timer->key = "K";
  EXPECT_EQ(timer->Text(), "K - 2.50s");
  ASSERT_FALSE(GuiTexts().empty());  // drawn without the console
  EXPECT_EQ(GuiTexts()[0].guiRect, engine::Rect(10, 30, 200, 30));
  timer->SetEnabled(false);
  timer->SetEnabled(true);
  EXPECT_EQ(timer->Text(), "K - 0.00s");
}

TEST_F(DevTools, TheErrorOverlayStacksTheNewestErrorsUpwardsFromTheBottom) {
  Ref<GameRuntime> runtime = engine::GameObject::Create("Quillon")->AddComponent<GameRuntime>();
  runtime->logHandler = MakeRef<LogHandler>(MakeRef<LogStream>(nullptr), true);
  engine::GameObject::Create("overlay")->AddComponent<LogErrorView>();
  IMUIManager::SetVisible(true);
  for (int i = 1; i <= 6; ++i) engine::Debug::LogError("error " + std::to_string(i));
  GameConfig::drawErrorLog = false;
  Frame(0.25f);
  EXPECT_TRUE(GuiTexts().empty());

  GameConfig::drawErrorLog = true;
  Frame(0.25f);
  const std::vector<engine::UiDraw> labels = GuiTexts();
  GameConfig::drawErrorLog = false;
  runtime->logHandler->Close();
  ASSERT_EQ(labels.size(), 5u);  // the handler keeps the last five
  for (size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(labels[i].guiRect, engine::Rect(0, 646 - 24.0f * static_cast<float>(i), 1280, 24));
    EXPECT_NE(labels[i].text.find("error " + std::to_string(i + 2)), std::string::npos) << labels[i].text;
    EXPECT_EQ(labels[i].color, engine::Color(1, 0, 0, 1));
  }
}

TEST_F(DevTools, OutLogWritesTheRunsMessagesAndShowsTheLatestErrors) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("outlog-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const engine::DeviceFacts saved = engine::Device::Facts();
  engine::DeviceFacts facts = saved;
  facts.persistentDataPath = folder.string();
  engine::Device::SetFacts(facts);
  const std::filesystem::path file = folder / "outLog.txt";
  std::ofstream(file) << "last run\n";
  OutLog::mWriteTxt.clear();
  OutLog::mGuiTxt.clear();

  Ref<OutLog> out = engine::GameObject::Create("out")->AddComponent<OutLog>();
  Frame(0.25f);
  EXPECT_FALSE(std::filesystem::exists(file));  // deleted when it started; its own info line waits
  OutLog::mWriteTxt.clear();
  out->HandleLog("w", "", engine::LogType::Warning);
  out->HandleLog("a", "", engine::LogType::Log);
  out->HandleLog("b", "s", engine::LogType::Error);
  Frame(0.25f);
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            "\xEF\xBB\xBF"
            "a\nb(s)\n");
  EXPECT_EQ(OutLog::mGuiTxt, std::vector<std::string>{"b(s)"});
  for (int i = 0; i < 21; ++i) out->HandleLog("e" + std::to_string(i), "", engine::LogType::Exception);
  EXPECT_EQ(OutLog::mGuiTxt.size(), 20u);
  EXPECT_EQ(OutLog::mGuiTxt.front(), "e1()");

  // The overlay draws the entries down the screen, below 20 pixels of space.
  out->showErrorGUI = true;
  IMUIManager::SetVisible(true);
  Frame(0.25f);
  const std::vector<engine::UiDraw> labels = GuiTexts();
  ASSERT_EQ(labels.size(), 20u);
  EXPECT_EQ(labels[0].guiRect.y, 20);
  EXPECT_GT(labels[1].guiRect.y, labels[0].guiRect.y);

  // While the file cannot be written the entries wait, only the newest 10,000 of them.
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  for (int i = 0; i < 10005; ++i) out->HandleLog("x" + std::to_string(i), "", engine::LogType::Log);
  Frame(0.25f);
  EXPECT_LE(OutLog::mWriteTxt.size(), OutLog::kMaxWaitingEntries + 2);  // plus the failure just logged
  EXPECT_TRUE(std::find(OutLog::mWriteTxt.begin(), OutLog::mWriteTxt.end(), "x10004") !=
              OutLog::mWriteTxt.end());
  EXPECT_TRUE(std::find(OutLog::mWriteTxt.begin(), OutLog::mWriteTxt.end(), "x0") == OutLog::mWriteTxt.end());

  // Destroyed, it listens no longer.
  engine::EngineObject::DestroyImmediate(out->GetGameObject());
  OutLog::mWriteTxt.clear();
  engine::Debug::Log("after the end");
  EXPECT_TRUE(OutLog::mWriteTxt.empty());
  engine::Device::SetFacts(saved);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quillon
