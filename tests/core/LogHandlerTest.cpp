#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "core/log/LogHandler.h"
#include "platform/corvane/LogFile.h"
#include "platform/corvane/LogFileReader.h"
#include "support/CoreTest.h"

namespace quillon {
namespace {

using engine::LogType;

const std::vector<uint8_t> kKey{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

// The service library's own log file, compressed and scrambled as on a device.
class FileLogStream final : public ILogStream {
 public:
  explicit FileLogStream(const std::string& path) {
    file_.Configure({.scramble = true, .compress = true, .key = kKey});
    file_.Open(path);
  }
  void WriteLine(std::string_view content) noexcept override {
    file_.WriteLine({reinterpret_cast<const uint8_t*>(content.data()), content.size()});
  }
  void Flush() override { file_.Flush(); }
  int64_t Tell() override { return file_.Tell(); }
  void Close() override { file_.Close(); }

 private:
  corvane::LogFile file_;
};

class LogHandlerTest : public testing::CoreTest {
 protected:
  LogHandlerTest() {
    path_ = (std::filesystem::temp_directory_path() /
             ("core-log-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".log"))
                .string();
    stream = MakeRef<FileLogStream>(path_);
    handler = MakeRef<LogHandler>(stream, true);
  }
  ~LogHandlerTest() override {
    handler->Close();
    std::filesystem::remove(path_);
  }

  std::vector<std::string> FileLines() {
    handler->Flush();
    std::ifstream in(path_, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return corvane::ReadLogFile(bytes, kKey).lines;
  }
  std::vector<std::string> DebugLines() {
    std::vector<std::string> lines;
    handler->GetDebugLogs(lines);
    return lines;
  }
  std::vector<std::string> ErrorLines() {
    std::vector<std::string> lines;
    handler->GetErrorLogs(lines);
    return lines;
  }

  std::string path_;
  Ref<FileLogStream> stream;
  Ref<LogHandler> handler;
};

TEST_F(LogHandlerTest, LinesCarryPrefixTimeAndTextAndReachTheFile) {
  engine::Debug::LogWarning("low memory");
  engine::Debug::Log("literal {0} braces");
  const std::vector<std::string> lines = DebugLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(std::regex_match(
      lines[0],
      std::regex(R"(\[Warn\]\[(0|[1-9]\d?):(0|[1-5]?\d):(0|[1-5]?\d)-(0|[1-9]\d{0,2})\]low memory)")))
      << lines[0];
  EXPECT_TRUE(lines[1].starts_with("[Info][")) << lines[1];
  EXPECT_TRUE(lines[1].ends_with("]literal {0} braces")) << lines[1];
  EXPECT_TRUE(ErrorLines().empty());
  const std::vector<std::string> file = FileLines();
  ASSERT_EQ(file.size(), 3u);
  EXPECT_TRUE(file[0].starts_with("Log system start at: "));
  EXPECT_EQ(file[1], lines[0]);
  EXPECT_EQ(file[2], lines[1]);
  EXPECT_GT(handler->GetCurLogSize(), 0.0f);
}

TEST_F(LogHandlerTest, ErrorsCarryTheStackAndFillBothRings) {
  engine::Debug::LogError("broken");
  const std::vector<std::string> errors = ErrorLines();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("]broken\n<stack>\n"), std::string::npos);
  EXPECT_EQ(DebugLines(), errors);
  for (int i = 0; i < 7; ++i) engine::Debug::LogError("e" + std::to_string(i));
  for (int i = 0; i < 25; ++i) engine::Debug::Log("l" + std::to_string(i));
  const std::vector<std::string> debug = DebugLines();
  ASSERT_EQ(debug.size(), 20u);
  EXPECT_TRUE(debug.front().ends_with("]l5"));
  EXPECT_EQ(handler->errorLogCount(), 5);
  EXPECT_NE(ErrorLines().front().find("]e2\n"), std::string::npos);
  std::vector<std::string> appended{"kept"};
  handler->GetErrorLogs(appended);
  EXPECT_EQ(appended.size(), 6u);
  handler->AddErrorLog("note");
  EXPECT_EQ(ErrorLines().back(), "note");
  const std::vector<std::string> file = FileLines();  // error records hold several lines each
  EXPECT_EQ(std::count_if(file.begin(), file.end(),
                          [](const std::string& line) { return line.starts_with("[Info]"); }),
            25);
  EXPECT_EQ(std::count(file.begin(), file.end(), "note"), 0);  // the note is not in the file
  handler->ClearErrorLog();
  EXPECT_EQ(handler->errorLogCount(), 0);
}

TEST_F(LogHandlerTest, ExceptionsAreRecordedOnceThroughTheEngineEvent) {
  engine::Debug::LogException(InvalidOperationError("gone wrong"));
  std::thread worker([] { engine::Debug::LogException(InvalidOperationError("on a worker")); });
  worker.join();
  const std::vector<std::string> errors = ErrorLines();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_TRUE(errors[0].starts_with("[Exception]["));
  EXPECT_NE(errors[0].find("]InvalidOperationError: gone wrong"), std::string::npos);
  EXPECT_NE(errors[1].find("on a worker"), std::string::npos);
}

TEST_F(LogHandlerTest, DisablingTheDefaultLogKeepsInfoLinesOffTheConsoleOnly) {
  // The handler that was installed before (the test's capture) stands for the engine console.
  handler->SetEnableDefaultLog(false);
  engine::Debug::Log("quiet");
  engine::Debug::LogWarning("loud");
  EXPECT_EQ(log.Count(LogType::Log, "quiet"), 0);
  EXPECT_EQ(log.Count(LogType::Warning, "loud"), 1);
  EXPECT_EQ(DebugLines().size(), 2u);
  EXPECT_FALSE(handler->CanLogToSystem(LogType::Log));
  EXPECT_TRUE(handler->CanLogToSystem(LogType::Error));
  EXPECT_EQ(LogHandler::GetLogPrefix(static_cast<LogType>(9)), "[9]");
}

TEST_F(LogHandlerTest, ListenersHearLinesOnTheMainThreadAndOnlyWhileListening) {
  Loop();
  Step();
  std::vector<std::string> heard;
  auto listener = LogHandler::LogMessageDelegate::FromCallable(
      [&](LogType, const std::string& line) { heard.push_back(line); });
  engine::Debug::Log("before");
  handler->AddLogMessageListener(listener);
  std::thread worker([] { engine::Debug::LogWarning("from a worker"); });
  worker.join();
  engine::Debug::Log("removed before its turn");
  EXPECT_TRUE(heard.empty());  // nothing runs outside the main thread's task pass
  Step();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_NE(heard[0].find("from a worker"), std::string::npos);
  engine::Debug::Log("queued");
  handler->RemoveLogMessageListener(listener);
  Step();
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(LogHandlerTest, CloseRestoresTheHandlerAndLaterCallsAreHarmless) {
  std::thread writer([] {
    for (int i = 0; i < 200; ++i) engine::Debug::Log("racing " + std::to_string(i));
  });
  handler->Close();
  writer.join();
  EXPECT_NE(engine::Debug::LogHandler(), handler);
  handler->RecordLog(LogType::Log, "after close");  // the closed file ignores it
  handler->Close();
  const std::vector<std::string> file = FileLines();
  ASSERT_FALSE(file.empty());
  EXPECT_TRUE(file.back().starts_with("Log system shutdown at: "));
}

}  // namespace
}  // namespace quillon
