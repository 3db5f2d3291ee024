#include "platform/corvane/LogFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/corvane/CorvaneLibrary.h"
#include "platform/corvane/LogFileReader.h"
#include "platform/corvane/LogScramble.h"
#include "platform/corvane/TempDir.h"

namespace quillon::corvane {
namespace {

using testing::CorvaneLibrary;
using testing::ReadAll;
using testing::TempDir;

const std::vector<uint8_t> kKey = {0x10, 0x21, 0x32, 0x43, 0x54, 0x65, 0x76, 0x87, 0x98, 0xA9,
                                   0xBA, 0xCB, 0xDC, 0xED, 0xFE, 0x0F, 0x1E, 0x2D, 0x3C, 0x4B};

std::span<const uint8_t> Utf8(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string out;
  for (uint8_t b : bytes) out += "0123456789abcdef"[b >> 4], out += "0123456789abcdef"[b & 15];
  return out;
}

std::vector<std::string> RunPythonDecoder(const std::string& path, const std::vector<uint8_t>& key) {
  const std::string command = "python3 \"" + std::string(std::getenv("QUILLON_SOURCE_DIR")) +
                              "/tests/peers/decode_log.py\" \"" + path + "\" " + Hex(key);
  std::FILE* pipe = popen(command.c_str(), "r");
  std::vector<std::string> lines;
  std::string line;
  for (int c; (c = std::fgetc(pipe)) != EOF;) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(c);
    }
  }
  EXPECT_EQ(pclose(pipe), 0) << command;
  return lines;
}

TEST(LogFile, PythonDecodesALogWrittenByFourThreads) {
  TempDir dir;
  const std::string path = dir.File("ql-0.log");
  ASSERT_TRUE(
      CV(cv_initDefaultLogFile)(true, true, kKey.data(), static_cast<int32_t>(kKey.size()), path.c_str()));
  CvLogFile* file = CV(cv_getDefaultLogFile)();
  auto writeLine = CV(LogFile_writeLine);

  constexpr int kThreads = 4;
  constexpr int kLines = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([=] {
      for (int i = 0; i < kLines; ++i) {
        const std::string line = "[Info][9:5:3-7]thread " + std::to_string(t) + " line " + std::to_string(i) +
                                 " gr\xC3\xBC\xC3\x9F" + std::string(i % 37, 'x');
        writeLine(file, reinterpret_cast<const uint8_t*>(line.data()), static_cast<int32_t>(line.size()));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  CV(cv_closeDefaultLogFile)();

  const std::vector<uint8_t> bytes = ReadAll(path);
  ASSERT_GE(bytes.size(), 4u);
  // The file is its flags word (scrambled and compressed) and the records, nothing before them.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{3, 0, 0, 0}));

  const std::vector<std::string> lines = RunPythonDecoder(path, kKey);
  ASSERT_EQ(lines.size(), size_t{kThreads * kLines});
  std::map<int, int> next;  // each thread's lines arrive whole and in its own order
  for (const std::string& line : lines) {
    int thread = -1, index = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "[Info][9:5:3-7]thread %d line %d", &thread, &index), 2) << line;
    EXPECT_EQ(index, next[thread]++);
    EXPECT_EQ(line.size(), line.find("gr\xC3\xBC\xC3\x9F") + 6 + size_t(index % 37)) << line;
  }
  EXPECT_EQ(ReadLogFile(bytes, kKey).lines, lines);
}

struct LayoutCase {
  bool scramble;
  bool compress;
  uint32_t flags;
};

class LogFileLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LogFileLayout, RecordsReadBackAsLinesWhileTheFileIsOpen) {
  TempDir dir;
  const std::string path = dir.File("log");
  LogFile file;
  file.Configure({GetParam().scramble, GetParam().compress, kKey});
  ASSERT_TRUE(file.Open(path));
  EXPECT_EQ(file.Tell(), 4);
  file.WriteLine(Utf8("first line\n"));  // the line feed of a line is not stored
  file.Write(Utf8("a\nb\n"));            // a record keeps its line feeds: a, b and an empty line
  file.WriteLine(Utf8("caf\xC3\xA9"));
  const int64_t written = file.Tell();
  EXPECT_GT(written, 4);
  file.Flush();

  const std::vector<uint8_t> bytes = ReadAll(path);
  EXPECT_EQ(static_cast<int64_t>(bytes.size()), written);
  const LogFileContents contents = ReadLogFile(bytes, kKey);
  EXPECT_EQ(contents.error, "");
  EXPECT_EQ(contents.flags, GetParam().flags);
  EXPECT_EQ(contents.lines, (std::vector<std::string>{"first line", "a", "b", "", "caf\xC3\xA9"}));
  EXPECT_EQ(bytes.size() > 30 && std::string(bytes.begin() + 8, bytes.begin() + 18) == "first line",
            GetParam().flags == 0);
}

INSTANTIATE_TEST_SUITE_P(Flags, LogFileLayout,
                         ::testing::Values(LayoutCase{false, false, 0}, LayoutCase{true, false, 1},
                                           LayoutCase{false, true, 2}, LayoutCase{true, true, 3}));

TEST(LogFile, ClosedHandleIgnoresEveryCallAndCanBeOpenedAgain) {
  TempDir dir;
  const std::string path = dir.File("log");
  CvLogFile* file = CV(cv_getDefaultLogFile)();
  ASSERT_TRUE(CV(cv_initDefaultLogFile)(true, true, kKey.data(), 20, path.c_str()));
  const std::string before = "before close";
  CV(LogFile_writeLine)(file, reinterpret_cast<const uint8_t*>(before.data()), int32_t(before.size()));
  CV(cv_closeDefaultLogFile)();
  const int64_t position = CV(LogFile_tell)(file);
  const std::vector<uint8_t> closed = ReadAll(path);

  const std::string after = "after close";
  CV(LogFile_writeLine)(file, reinterpret_cast<const uint8_t*>(after.data()), int32_t(after.size()));
  CV(LogFile_write)(file, nullptr, 5);
  CV(LogFile_flush)(file);
  CV(LogFile_close)(file);
  CV(cv_closeDefaultLogFile)();
  EXPECT_EQ(CV(LogFile_tell)(file), position);
  EXPECT_EQ(ReadAll(path), closed);
  EXPECT_EQ(ReadLogFile(closed, kKey).lines, std::vector<std::string>{before});

  // Calls with no handle are ignored too.
  CV(LogFile_writeLine)(nullptr, reinterpret_cast<const uint8_t*>(after.data()), int32_t(after.size()));
  EXPECT_EQ(CV(LogFile_tell)(nullptr), 0);

  ASSERT_TRUE(CV(LogFile_open)(file, dir.File("again").c_str()));
  CV(LogFile_writeLine)(file, reinterpret_cast<const uint8_t*>(after.data()), int32_t(after.size()));
  CV(LogFile_close)(file);
  EXPECT_EQ(ReadLogFile(ReadAll(dir.File("again")), kKey).lines, std::vector<std::string>{after});
  EXPECT_FALSE(CV(LogFile_open)(file, dir.File("missing/folder/log").c_str()));
}

TEST(LogFileReader, DamageAndTruncationKeepWhatWasReadBefore) {
  TempDir dir;
  LogFile file;
  file.Configure({true, true, kKey});
  ASSERT_TRUE(file.Open(dir.File("log")));
  file.WriteLine(Utf8("one"));
  file.WriteLine(Utf8("two"));
  file.Close();
  std::vector<uint8_t> bytes = ReadAll(dir.File("log"));

  std::vector<uint8_t> damaged = bytes;
  damaged.back() ^= 0x55;
  LogFileContents contents = ReadLogFile(damaged, kKey);
  EXPECT_EQ(contents.lines, std::vector<std::string>{"one"});
  EXPECT_NE(contents.error, "");

  contents = ReadLogFile(std::span(bytes).first(bytes.size() - 3), kKey);
  EXPECT_EQ(contents.lines, std::vector<std::string>{"one"});
  EXPECT_NE(contents.error, "");

  EXPECT_NE(ReadLogFile(Utf8("abcdefgh"), kKey).error, "");
  EXPECT_NE(ReadLogFile(std::vector<uint8_t>{4, 0, 0, 0}, kKey).error, "");  // a bit no flag uses
  EXPECT_NE(ReadLogFile(std::vector<uint8_t>{0x62, 0x6C, 0x67, 0, 3, 0, 0, 0}, kKey).error, "");

  // Files of earlier builds, versioned after a magic word, still read. Version 1: always scrambled, one
  // line a record whatever it holds; lengths of 0 or less are passed over.
  std::vector<uint8_t> v1 = {0x62, 0x6C, 0x67, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0};
  std::vector<uint8_t> payload = {'a', '\n', 'b'};
  ScrambleBytes(payload, 0, payload.size(), kKey);
  v1.insert(v1.end(), payload.begin(), payload.end());
  contents = ReadLogFile(v1, kKey);
  EXPECT_EQ(contents.error, "");
  EXPECT_EQ(contents.lines, std::vector<std::string>{"a\nb"});
}

}  // namespace
}  // namespace quillon::corvane
