#include "diagnostics/logview/LogView.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "core/log/LogHandler.h"
#include "core/native/CorvaneDLL.h"
#include "core/support/CoreTest.h"
#include "runtime/root/GameRuntime.h"

namespace quillon {
namespace {

using engine::LogType;
using Lines = std::vector<std::string>;

bool Has(const Lines& lines, std::string_view text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

/// The log road as start-up builds it: the native library's log file, the log handler over its stream,
/// and the root runtime that holds the handler.
class LogViewTest : public testing::CoreTest {
 protected:
  LogViewTest() {
    std::filesystem::create_directories(folder_);
    Loop();
    runtime = engine::GameObject::Create("Quillon")->AddComponent<GameRuntime>();
  }
  ~LogViewTest() override {
    if (handler) handler->Close();
    CorvaneDLL::FiniLibrary();
    std::filesystem::remove_all(folder_);
  }

  void StartLogFile() {
    CorvaneDLL::InitLibrary(logPath);
    handler = MakeRef<LogHandler>(CorvaneDLL::CreateLogStream(), true);
    runtime->logHandler = handler;
  }

  /// A started viewer; in test mode it takes no live lines.
  Ref<LogView> StartView(const std::string& path, bool testMode) {
    Ref<LogView> view = engine::GameObject::Create("view")->AddComponent<LogView>();
    view->listView = engine::GameObject::Create("list")->AddComponent<FlexibleListView>();
    view->enableTest = testMode;
    view->logFilePath = path;
    Step();
    return view;
  }

  std::string File(const std::string& name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("logview-" + std::to_string(::getpid()));
  std::string logPath = File("ql-0.log");
  Ref<GameRuntime> runtime;
  Ref<LogHandler> handler;
};

// Lines the real handler wrote come back from the native file, the filter keeps errors and what follows
// them, and live lines keep arriving through the handler while the viewer listens.
TEST_F(LogViewTest, TheHandlersLinesReappearFilteredWithLiveLinesFollowing) {
  StartLogFile();
  engine::Debug::Log("alpha info");
  engine::Debug::LogWarning("beta warning");
  engine::Debug::LogError("gamma error");

  Ref<LogView> view = StartView(logPath, false);
  const Lines& logs = view->logs()->values;
  ASSERT_GE(logs.size(), 5u);
  EXPECT_EQ(logs[0], "log file: " + logPath);
  EXPECT_EQ(logs[1].find("File version"), std::string::npos);  // the file has no version word
  for (const char* text : {"alpha info", "beta warning", "gamma error", "<stack>"})
    EXPECT_TRUE(Has(logs, text));
  EXPECT_EQ(view->cachedLogs(), view->logs());  // no filter: the widget shows `logs` itself

  view->SetFilter(LogFilter::Error);
  const Lines& shown = view->cachedLogs()->values;
  EXPECT_FALSE(Has(shown, "alpha info"));
  EXPECT_FALSE(Has(shown, "beta warning"));
  ASSERT_TRUE(Has(shown, "gamma error"));
  EXPECT_TRUE(shown[0].starts_with("[Error]"));
  EXPECT_EQ(shown[1], "<stack>");  // the stack lines follow the error as its neighbours

  // A live error carries its stack, so it arrives line by line, as the handler wrote it.
  engine::Debug::LogError("delta live error");
  Step();
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& line) {
    return std::regex_match(line, std::regex(R"(\[Error\]\[\d+:\d+:\d+-\d+\]delta live error)"));
  }));

  view->SetFilter(LogFilter::Verbose);
  EXPECT_FALSE(Has(view->cachedLogs()->values, "delta live error"));  // taken while filtering: not kept
  engine::Debug::Log("zeta after");
  Step();
  // A one-line text is shown with the viewer's prefix and time in front of the handler's.
  EXPECT_TRUE(std::regex_match(view->logs()->values.back(),
                               std::regex(R"((\[Info\]\[\d+:\d+:\d+-\d+\]){2}zeta after)")))
      << view->logs()->values.back();

  // Destroying the viewer ends its subscription.
  const Ref<LogView::Lines> kept = view->logs();
  engine::EngineObject::DestroyImmediate(view->GetGameObject());
  engine::Debug::Log("after the end");
  Step();
  EXPECT_FALSE(Has(kept->values, "after the end"));
}

TEST_F(LogViewTest, ADamagedFileShowsItsGoodLinesAndAClearErrorAndIsLeftAsItWas) {
  StartLogFile();
  engine::Debug::Log("first line");
  engine::Debug::LogError("an error line");
  for (int i = 0; i < 20; ++i) engine::Debug::Log("filler " + std::to_string(i));
  handler->Flush();

  std::ifstream in(logPath, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  in.close();
  const std::string damaged = File("damaged.log");
  std::vector<char> broken = bytes;
  for (size_t i = broken.size() * 2 / 3; i < broken.size() * 2 / 3 + 8; ++i)
    broken[i] = static_cast<char>(~broken[i]);
  std::ofstream(damaged, std::ios::binary).write(broken.data(), static_cast<std::streamsize>(broken.size()));

  // With a filter set, loading another file shows that file's lines, not the last one's.
  Ref<LogView> view = StartView(logPath, true);
  view->SetFilter(LogFilter::Error);
  EXPECT_TRUE(Has(view->cachedLogs()->values, "an error line"));
  view->LoadLogFile(File("missing.log"));
  EXPECT_FALSE(Has(view->cachedLogs()->values, "an error line"));
  view->LoadLogFile(damaged);
  view->SetFilter(LogFilter::Verbose);
  const Lines& logs = view->logs()->values;
  EXPECT_TRUE(Has(logs, "first line"));
  EXPECT_TRUE(logs.back().starts_with("FormatError: a log record does not decompress")) << logs.back();
  EXPECT_FALSE(Has(logs, "filler 19"));

  std::ifstream again(damaged, std::ios::binary);
  EXPECT_EQ((std::vector<char>{std::istreambuf_iterator<char>(again), std::istreambuf_iterator<char>()}),
            broken);

  // Files that cannot be read say why after the path line.
  view->LoadLogFile(File("missing.log"));
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_TRUE(logs[1].starts_with("IOError: Could not open file")) << logs[1];
  std::ofstream(File("empty.log")).close();
  view->LoadLogFile(File("empty.log"));
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_TRUE(logs[1].starts_with("EndOfStreamError: ")) << logs[1];
  // A folder opens but cannot be read; the stream's own error is shown like the others.
  view->LoadLogFile(folder_.string());
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_NE(logs[1].find("error reading the file"), std::string::npos) << logs[1];
  view->LoadLogFile("");
  EXPECT_EQ(logs, Lines{"log file: "});
}

TEST_F(LogViewTest, LiveLinesFormatFilterAndClearAsTheControlsAsk) {
  Ref<LogView> view = StartView("", true);
  const Lines& logs = view->logs()->values;

  view->OnLogMessageReceived(LogType::Warning, "x");
  EXPECT_TRUE(std::regex_match(logs.back(), std::regex(R"(\[Warn\]\[\d{1,2}:\d{1,2}:\d{1,2}-\d{1,3}\]x)")))
      << logs.back();
  view->OnLogMessageReceived(LogType::Error, "[Error][1:2:3-4]boom\n<stack>\nframe 1");
  EXPECT_EQ(Lines(logs.end() - 3, logs.end()), (Lines{"[Error][1:2:3-4]boom", "<stack>", "frame 1"}));

  // An error line keeps the next ten lines below the level; each line at the level starts the count again.
  view->SetFilter(LogFilter::Error);
  const Lines& shown = view->cachedLogs()->values;
  EXPECT_EQ(shown, (Lines{"[Error][1:2:3-4]boom", "<stack>", "frame 1"}));
  view->OnBtnClear();
  EXPECT_TRUE(shown.empty());
  view->OnLogMessageReceived(LogType::Error, "e1");
  for (int i = 1; i <= 12; ++i) view->OnLogMessageReceived(LogType::Log, "i" + std::to_string(i));
  EXPECT_EQ(shown.size(), 11u);
  EXPECT_TRUE(shown.back().ends_with("]i10")) << shown.back();
  view->OnLogMessageReceived(LogType::Warning, "w");  // below the level: dropped
  view->OnLogMessageReceived(LogType::Assert, "[Assert]a1\n[Info]n1\n[Info]n2");
  EXPECT_EQ(Lines(shown.end() - 3, shown.end()), (Lines{"[Assert]a1", "[Info]n1", "[Info]n2"}));
  // Rebuilt from `logs`, where live lines taken under a filter are missing; the distance left by the last
  // line lets the first lines of `logs` in.
  view->SetFilter(LogFilter::Warn);
  EXPECT_EQ(view->cachedLogs()->values, Lines(logs.begin(), logs.end()));
  EXPECT_FALSE(Has(view->cachedLogs()->values, "e1"));

  view->SetFilter(LogFilter::Verbose);
  EXPECT_EQ(view->cachedLogs()->values.size(), 5u);
  view->OnSeletedFilter(2);
  EXPECT_EQ(view->logFilter(), LogFilter::Error);
  view->OnSeletedFilter(0);

  // The test button, in test mode, writes ten lines straight in, the tenth an error.
  view->OnBtnTest();
  EXPECT_EQ(view->testCounter, 10);
  EXPECT_TRUE(logs.back().starts_with("[Error]") && logs.back().ends_with("test 10")) << logs.back();
  EXPECT_TRUE(logs[logs.size() - 10].starts_with("[Info]") && logs[logs.size() - 10].ends_with("test 1"));
  EXPECT_THROW(view->OnBtnTestException(), Error);

  // Loading the path shown already does nothing; turning listening off empties the view, on reads again.
  const size_t before = logs.size();
  view->LoadLogFile("");
  EXPECT_EQ(logs.size(), before);
  view->OnToggleListenLog(false);
  EXPECT_TRUE(logs.empty());
  view->OnToggleListenLog(true);
  EXPECT_EQ(logs, Lines{"log file: "});
}

}  // namespace
}  // namespace quillon
