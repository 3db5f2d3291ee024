#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "core/report/BugReport.h"
#include "diagnostics/ftp/FtpHelper.h"
#include "diagnostics/report/ExceptionCollector.h"
#include "net/support/MainThread.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/log/Debug.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/State.h"
#include "scripting/binders/BinderGroups.h"
#include "support/FtpPeer.h"

namespace quillon {
namespace {

// The failure reports as the scripts reach them: the facade, and the collector they may make and install.
class DiagnosticsWraps : public ::testing::Test {
 protected:
  void SetUp() override {
    lua::DelegateDictionary::Clear();
    LuaCustomBind::Bind(state.Raw());
  }
  void TearDown() override { BugReport::SetCollector(nullptr); }
  engine::EngineLoop loop;
  lua::State state;
};

TEST_F(DiagnosticsWraps, ScriptsReportIntoTheCollectorTheyInstall) {
  state.DoString(R"(
    local B, C = Quillon.BugReport, Quillon.ExceptionCollector
    assert(B.collector == nil and not pcall(function() return B.New end))
    B.SetUserName("before")  -- nothing to forward to yet
    B.ReportError("lost")     -- only logged
    collector = C.New()
    B.collector = collector
    assert(B.collector == collector)
    B.SetUrl("http://127.0.0.1:9/feedback")
    B.SetUserName("ann")
    B.SetUserID("42")
    assert(collector.url == "http://127.0.0.1:9/feedback")
    collector.channel = "beta"
    collector:SetField("extra", "1")
    collector:RemoveField("absent")

    B.ReportError("boom")
    B.ReportException("Named", "message", "stack")
    local ok, err = pcall(error, "bad thing\nstack traceback:\n\tin main", 0)
    B.ReportException(err, "Tagged")
    B.ReportException(err, "Tagged")  -- the same failure only counts up
    B.SetMaxMessageLength(4)
    collector:RecordException("Long", "0123456789", "", "log line")

    local reason, stack = B.ExtractStackInfo(err)
    assert(reason == "bad thing" and stack == "stack traceback:\n\tin main", reason)
    assert(B.ExtractStack("only a reason") == "")
    B.PrintLog(1, "{0}", 2)
    local sizes = {collector}
    collector:CollectDiskFreeSpace(sizes)
    assert(#sizes == 0)
  )");
  Ref<ExceptionCollector> collector = ExceptionCollector::Current();
  ASSERT_TRUE(collector);
  EXPECT_EQ(collector->channel, "beta");
  ASSERT_TRUE(collector->fields().contains("userName"));
  EXPECT_EQ(collector->fields().at("userName"), "ann");
  EXPECT_EQ(collector->fields().at("userID"), "42");
  const auto nodes = collector->PendingExceptions();
  ASSERT_EQ(nodes.size(), 4u);
  EXPECT_EQ(nodes[0].name, "Error");
  EXPECT_EQ(nodes[0].message, "boom");
  EXPECT_EQ(nodes[1].name, "Named");
  EXPECT_EQ(nodes[1].stack, "stack");
  EXPECT_EQ(nodes[2].name, "LuaException");
  EXPECT_EQ(nodes[2].message, "Tagged***bad thing");
  EXPECT_EQ(nodes[2].stack.rfind("stack traceback:\n\tin main", 0), 0u) << nodes[2].stack;
  EXPECT_EQ(nodes[2].count, 2);
  EXPECT_EQ(nodes[3].message, "0123");
  EXPECT_EQ(nodes[3].logs, "log line");

  state.DoString("Quillon.BugReport.collector = nil");
  EXPECT_FALSE(BugReport::Collector());
}

// Hands the pool threads' completions and log lines to the main thread until `done` holds; the server
// is a real one, so this waits on its answers, for at most ten seconds.
template <class Done>
bool PumpUntil(Done&& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    testing::DrainMainThread();
    engine::Debug::DeliverQueuedMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST_F(DiagnosticsWraps, ScriptsSendFeedbackFilesOverFtp) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("ftp-helper-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "server");
  std::ofstream(root / "server" / "keep.txt") << "kept";
  std::ofstream(root / "report.zip", std::ios::binary) << std::string(3000, '\r') << "\n\0end";
  testing::FtpPeer peer((root / "server").string());
  std::vector<std::string> lines;
  const auto listener = engine::Debug::LogListener::FromCallable(
      [&lines](const std::string& text, const std::string&, engine::LogType) { lines.push_back(text); });
  engine::Debug::AddMessageListener(listener);
  // Removed however the test ends: the listener refers to this frame's lines.
  const std::unique_ptr<void, std::function<void(void*)>> unlisten(
      &lines, [&listener](void*) { engine::Debug::RemoveMessageListener(listener); });
  const auto logged = [&lines](std::string_view start) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.starts_with(start); });
  };
  const auto Ask = [this](const std::string& code) { return state.Load(code, "=ask")->Call<bool>(); };
  state.DoString("F = Quillon.FtpHelper; F.SetFtpHelper('127.0.0.1:" + std::to_string(peer.Port()) +
                 "', 'tester', 'secret'); F.SetFtpHelper('', '', '')");

  // Each level after the one before; "logs" then exists, so making it alone fails.
  state.DoString("F.AsyncMakePath('logs/2023', function(ok) made = ok end)");
  ASSERT_TRUE(PumpUntil([&] { return Ask("return made ~= nil"); })) << ::testing::PrintToString(lines);
  EXPECT_TRUE(Ask("return made"));
  EXPECT_TRUE(fs::is_directory(root / "server" / "logs" / "2023"));
  state.DoString("F.AsyncMakeUploadDir('logs', function(ok) again = ok end)");
  ASSERT_TRUE(PumpUntil([&] { return Ask("return again ~= nil"); }));
  EXPECT_FALSE(Ask("return again"));

  // The delete tells the script only that it finished; the two finish in either order.
  state.DoString(R"(
    counts = {}
    F.AsyncDeleteFileName('keep.txt', function(...) table.insert(counts, select('#', ...)) end)
    F.AsyncDeleteFileName('absent.txt', function(...) table.insert(counts, select('#', ...)) end)
  )");
  ASSERT_TRUE(PumpUntil([&] { return Ask("return counts ~= nil and #counts == 2"); }));
  EXPECT_TRUE(Ask("return counts[1] == 0 and counts[2] == 0"));
  EXPECT_FALSE(fs::exists(root / "server" / "keep.txt"));

  // The upload reports through the log, once the server has confirmed the file.
  const std::string local = (root / "report.zip").string();
  state.DoString("F.AsyncFileUpLoad('" + local + "', 'logs/2023'); F.AsyncFileUpLoad('" + local +
                 ".missing', nil)");
  ASSERT_TRUE(PumpUntil([&] {
    return logged("Upload the file to FTP success ！  filePath : " + local) &&
           logged("Upload the file to FTP failed ！ filePath:" + local + ".missing  exception:");
  }));
  std::ifstream stored(root / "server" / "logs" / "2023" / "report.zip", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stored), {}), std::string(3000, '\r') + "\n\0end");
  EXPECT_FALSE(fs::exists(root / "server" / "report.zip.missing"));

  // A name that would smuggle a second command never starts, and the callback still hears back.
  std::ofstream(root / "server" / "keep.txt") << "kept";
  state.DoString("F.AsyncMakePath('x\\r\\nDELE keep.txt', function(ok) smuggled = ok end)");
  EXPECT_TRUE(logged("Directory creation failed !  Exception ："));
  EXPECT_FALSE(Ask("return smuggled ~= nil")) << "completes on a later frame";
  ASSERT_TRUE(PumpUntil([&] { return Ask("return smuggled ~= nil"); }));
  EXPECT_FALSE(Ask("return smuggled"));
  EXPECT_TRUE(fs::exists(root / "server" / "keep.txt"));

  // The login is checked as the names are: a password that would smuggle a command is never sent.
  lines.clear();
  state.DoString(R"(
    F.SetFtpHelper('', '', 'secret\r\nDELE keep.txt')
    F.AsyncMakePath('fresh', function(ok) login = ok end)
  )");
  EXPECT_TRUE(logged("Directory creation failed !  Exception ："));
  ASSERT_TRUE(PumpUntil([&] { return Ask("return login ~= nil"); }));
  EXPECT_FALSE(Ask("return login"));
  EXPECT_FALSE(fs::exists(root / "server" / "fresh"));
  EXPECT_TRUE(fs::exists(root / "server" / "keep.txt"));
  state.DoString("F.SetFtpHelper('', '', 'secret')");

  // A server that takes the bytes but does not confirm the file: the upload is not called a success.
  fs::create_directories(root / "full");
  testing::FtpPeer full((root / "full").string(), {"--refuse-stored"});
  lines.clear();
  state.DoString("F.SetFtpHelper('127.0.0.1:" + std::to_string(full.Port()) +
                 "', '', ''); F.AsyncFileUpLoad('" + local + "', '')");
  ASSERT_TRUE(PumpUntil([&] {
    return logged("Upload the file to FTP failed ！ filePath:" + local + "  exception:");
  })) << ::testing::PrintToString(lines);
  EXPECT_FALSE(logged("Upload the file to FTP success"));
  EXPECT_TRUE(fs::exists(root / "report.zip")) << "the local file stays";

  // A server address that is no address: the upload does not start, and says so.
  state.DoString("F.SetFtpHelper('bad host', '', ''); F.AsyncFileUpLoad('" + local + "', '')");
  EXPECT_TRUE(logged("Upload the file to FTP failed ！ Exception : "));
  EXPECT_EQ(FtpHelper::username, "tester") << "only the host changed";

  fs::remove_all(root);
}

}  // namespace
}  // namespace quillon
