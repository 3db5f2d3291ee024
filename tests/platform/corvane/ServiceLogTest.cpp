/*
 * Checks the library's log outputs, its zlib functions and its time zone through the exported
 * functions. The log callbacks are plain function pointers without a context argument, so they
 * write to one global record that the fixture empties before each test. Levels, callbacks and the
 * log file belong to the library and not to a test, which is why TearDown puts them back. The zlib
 * and time zone tests need none of that and stand outside the fixture.
 */
#include "platform/corvane/ServiceLog.h"

#include <gtest/gtest.h>
#include <lauxlib.h>
#include <lualib.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/corvane/CorvaneLibrary.h"
#include "platform/corvane/LogFileReader.h"
#include "platform/corvane/TempDir.h"

namespace quillon::corvane {
namespace {

using testing::CorvaneLibrary;
using testing::ReadAll;
using testing::TempDir;

// Callbacks may arrive on several threads at once, so both lists are changed under the mutex.
struct Received {
  std::mutex mutex;
  std::vector<std::string> logs;
  std::vector<std::string> reports;
};
Received received;

// Joins the three arguments into one string, such as "3|ui|notice", so that a test can compare a
// whole list at once.
void OnLog(int32_t level, const char* tag, const char* message) {
  std::lock_guard lock(received.mutex);
  received.logs.push_back(std::to_string(level) + "|" + tag + "|" + message);
}

void OnReport(const char* name, const char* message, const char* stack) {
  std::lock_guard lock(received.mutex);
  received.reports.push_back(std::string(name) + "|" + message + "|" + stack);
}

/// Sets the library's outputs for one test and puts them back afterwards.
class ServiceLogExports : public ::testing::Test {
 protected:
  void SetUp() override {
    received.logs.clear();
    received.reports.clear();
    CV(cv_setLogDelegate)(OnLog);
    CV(cv_setErrorReportDelegate)(OnReport);
    // A message of level 6 also goes to OnReport; the levels 3 and 5 used below stay under this
    // limit.
    CV(cv_setErrorReportLevel)(6);
    state_ = luaL_newstate();
    luaL_openlibs(state_);
    CV(cv0001)(state_);
  }
  void TearDown() override {
    lua_close(state_);
    CV(cv_setLogDelegate)(nullptr);
    CV(cv_setErrorReportDelegate)(nullptr);
    CV(cv_setLogLevel)(0);
    CV(cv_setLogToFile)(false);
    CV(cv_setLogToConsole)(false);
    // Also runs when a test opened no log file or has closed it already, so closing must tolerate
    // both.
    CV(cv_closeDefaultLogFile)();
  }
  // The error text is read from the top of the stack. A failure ends Run, not the test that called
  // it.
  void Run(const std::string& code) {
    ASSERT_EQ(luaL_dostring(state_, code.c_str()), LUA_OK) << lua_tostring(state_, -1);
  }

  lua_State* state_ = nullptr;
};

TEST_F(ServiceLogExports, ScriptLogReachesEachOutputFromItsLevel) {
  TempDir dir;
  ASSERT_TRUE(CV(cv_initDefaultLogFile)(false, false, nullptr, 0, dir.File("log").c_str()));
  CV(cv_setLogToFile)(true);
  CV(cv_setLogToConsole)(true);
  CV(cv_setLogConsoleLevel)(5);
  CV(cv_setLogLevel)(1);
  ::testing::internal::CaptureStderr();
  // With the log level at 1 and the console level at 5, level 0 is dropped, 3 reaches the callback
  // and the file, and 5 and 6 reach the console as well. The values 8 and -1 name no level and
  // reach no output.
  Run(R"(
    cvlua.log(0, "ui", "too quiet")
    cvlua.log(3, "ui", "notice")
    cvlua.log(5, "net", "lost")
    cvlua.log(6, "lua", "boom")
    cvlua.log(8, "ui", "no such level")
    cvlua.log(-1, "ui", "no such level")
  )");
  const std::string console = ::testing::internal::GetCapturedStderr();
  // The file is closed before it is read back below.
  CV(cv_closeDefaultLogFile)();

  EXPECT_EQ(received.logs, (std::vector<std::string>{"3|ui|notice", "5|net|lost", "6|lua|boom"}));
  EXPECT_EQ(console, "ERROR/net: lost\nEXCEPTION/lua: boom\n");
  EXPECT_EQ(ReadLogFile(ReadAll(dir.File("log")), {}).lines,
            (std::vector<std::string>{"[NOTICE][ui]notice", "[ERROR][net]lost", "[EXCEPTION][lua]boom"}));
  ASSERT_EQ(received.reports.size(), 1u);
  // Tests for a prefix, since the traceback that follows the heading is not compared.
  EXPECT_EQ(received.reports[0].rfind("lua|boom|stack traceback:", 0), 0u) << received.reports[0];
}

TEST_F(ServiceLogExports, CallbacksComeFromAnyThreadAndStopWhenCleared) {
  constexpr int kThreads = 4;
  constexpr int kOpens = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < kOpens; ++i) {
        // Each open fails on a path that does not exist and logs one message, which gives 4 × 50 =
        // 200 calls of OnLog. No Lua state is needed for that.
        CV(cv0010)
        (
            nullptr, "/nonexistent/archive.dat", "qla", [](uint8_t*, int32_t) {}, 0);
      }
    });
  }
  // Once the threads are joined nothing else writes to the record, so the checks read it without
  // the lock.
  for (std::thread& thread : threads) thread.join();
  ASSERT_EQ(received.logs.size(), size_t{kThreads * kOpens});
  EXPECT_EQ(received.logs[0], "4|corvane|cannot open archive: /nonexistent/archive.dat");

  CV(cv_setLogDelegate)(nullptr);
  Run(R"(cvlua.log(4, "ui", "nobody listens"))");
  EXPECT_EQ(received.logs.size(), size_t{kThreads * kOpens});
}

TEST(Zlib, ExportsRoundTripAndRefuseBadData) {
  std::string text;
  // Just 17 different pieces repeat over 20820 bytes, so the text packs very well.
  for (int i = 0; i < 2000; ++i) text += "payload " + std::to_string(i % 17) + ";";
  uint32_t packedSize = 0;
  uint8_t* packed = CV(cv_zlibCompress)(reinterpret_cast<const uint8_t*>(text.data()), uint32_t(text.size()),
                                        &packedSize, 6);
  ASSERT_NE(packed, nullptr);
  EXPECT_LT(packedSize, text.size() / 10);  // restoring must grow its buffer many times

  uint32_t restoredSize = 0;
  uint8_t* restored = CV(cv_zlibUncompress)(packed, packedSize, &restoredSize);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(restored), restoredSize), text);
  // Buffers from compressing and from restoring are both released through cv_zlibFree. packed
  // itself is still needed for the damaged inputs below.
  CV(cv_zlibFree)(restored);

  uint32_t size = 123;
  EXPECT_EQ(CV(cv_zlibUncompress)(packed, packedSize - 1, &size), nullptr);  // cut short
  // A complete stream followed by one extra byte is refused as well; the input must end where the
  // stream ends.
  std::vector<uint8_t> trailing(packed, packed + packedSize);
  trailing.push_back(0);
  EXPECT_EQ(CV(cv_zlibUncompress)(trailing.data(), uint32_t(trailing.size()), &size), nullptr);
  const uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(CV(cv_zlibUncompress)(garbage, sizeof garbage, &size), nullptr);
  EXPECT_EQ(CV(cv_zlibUncompress)(garbage, 0, &size), nullptr);
  // zlib's levels end at 9, so 10 gives null.
  EXPECT_EQ(CV(cv_zlibCompress)(garbage, sizeof garbage, &size, 10), nullptr);
  CV(cv_zlibFree)(packed);

  // An empty input compresses to a stream that restores to an empty, non-null buffer.
  uint8_t* emptyPacked = CV(cv_zlibCompress)(garbage, 0, &packedSize, 6);
  ASSERT_NE(emptyPacked, nullptr);
  // Null means failure, so an empty result needs a real pointer and a size of 0.
  uint8_t* emptyRestored = CV(cv_zlibUncompress)(emptyPacked, packedSize, &restoredSize);
  ASSERT_NE(emptyRestored, nullptr);
  EXPECT_EQ(restoredSize, 0u);
  CV(cv_zlibFree)(emptyPacked);
  CV(cv_zlibFree)(emptyRestored);
}

TEST(Zlib, UncompressStopsAtItsLimit) {
  const std::vector<uint8_t> zeros(100000, 0);
  const std::vector<uint8_t> packed = *Compress(zeros, 9);
  EXPECT_EQ(Uncompress(packed, zeros.size()), zeros);
  // The limit is inclusive: 100000 bytes fit a limit of 100000, while 99999 gives no value instead
  // of a shortened result.
  EXPECT_FALSE(Uncompress(packed, zeros.size() - 1).has_value());
}

TEST(DeviceFacts, TimeZoneIsTheOffsetInForceNow) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff counts seconds east of UTC and includes daylight saving, so two hours ahead is 7200.
  EXPECT_EQ(CV(cv_getTimeZone)(), local.tm_gmtoff);
  EXPECT_FALSE(CV(cv_generateNavMesh)("out", "in", "dump"));
}

}  // namespace
}  // namespace quillon::corvane
