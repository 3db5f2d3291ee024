/*
 * Writes log files with the platform's own log writer and checks what the pack tool's log command
 * prints for them. Output is compared byte for byte and exit codes tell the outcomes apart: 0 for
 * a full read, 1 for a file that cannot be read through, 2 for a malformed key.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/corvane/LogFile.h"
#include "platform/corvane/ServiceKeys.h"

namespace quillon::pack {
namespace {

struct PackRun {
  std::string output;
  int exitCode = -1;
};

// Error output is discarded, so `output` holds just the printed log lines and can be compared
// exactly.
PackRun RunPack(const std::string& arguments) {
  std::FILE* pipe = popen((std::string(QUILLON_PACK_PATH) + " " + arguments + " 2>/dev/null").c_str(), "r");
  PackRun run;
  for (int c; (c = std::fgetc(pipe)) != EOF;) run.output += static_cast<char>(c);
  run.exitCode = WEXITSTATUS(pclose(pipe));
  return run;
}

class LogCommand : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Returns the path, so a call can be placed directly in a command line. The second record
  // contains newlines and the third a two-byte UTF-8 character, which must both come through
  // unchanged.
  std::string WriteLog(const std::string& name, const std::vector<uint8_t>& key) {
    const std::string path = (dir_ / name).string();
    corvane::LogFile file;
    file.Configure({true, true, key});
    // An ASSERT macro returns without a value, so it cannot be used in a function that returns a
    // string.
    EXPECT_TRUE(file.Open(path));
    for (std::string line : {"Log system start at: 2026-01-02 03:04:05",
                             "[Error][9:5:3-7]lost\n<stack>\n  at Main", "caf\xC3\xA9"}) {
      file.WriteLine(std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
    }
    file.Close();
    return path;
  }

  std::filesystem::path dir_ =
      std::filesystem::temp_directory_path() / ("pack-log-" + std::to_string(getpid()));
};

// Three records, each followed by one newline; the second spans three lines.
constexpr const char* kExpected =
    "Log system start at: 2026-01-02 03:04:05\n[Error][9:5:3-7]lost\n<stack>\n  at Main\ncaf\xC3\xA9\n";

TEST_F(LogCommand, PrintsTheLinesWithTheDefaultOrAGivenKey) {
  const PackRun byDefault = RunPack("log " + WriteLog("default.log", corvane::ServiceKeys::LogKey()));
  EXPECT_EQ(byDefault.exitCode, 0);
  EXPECT_EQ(byDefault.output, kExpected);

  const std::string other = WriteLog("other.log", std::vector<uint8_t>(20, 0xAB));
  EXPECT_EQ(RunPack("log " + other).exitCode, 1);  // the wrong key leaves records that do not decompress
  std::string key;
  // Spells the same key as above in hex: 20 bytes of 0xAB become 40 digits.
  for (int i = 0; i < 20; ++i) key += "ab";
  const PackRun given = RunPack("log --key " + key + " " + other);
  EXPECT_EQ(given.exitCode, 0);
  EXPECT_EQ(given.output, kExpected);
  EXPECT_EQ(RunPack("log --key xyz " + other).exitCode, 2);
}

TEST_F(LogCommand, FailsOnFilesItCannotRead) {
  const std::string path = WriteLog("cut.log", corvane::ServiceKeys::LogKey());
  // Cutting two bytes damages just the last record, so the first two must still be printed before
  // the command fails.
  std::filesystem::resize_file(path, std::filesystem::file_size(path) - 2);
  const PackRun cut = RunPack("log " + path);
  EXPECT_EQ(cut.exitCode, 1);
  EXPECT_EQ(cut.output,
            "Log system start at: 2026-01-02 03:04:05\n[Error][9:5:3-7]lost\n<stack>\n  at Main\n");

  std::ofstream((dir_ / "text.log").string()) << "plain text\n";
  EXPECT_EQ(RunPack("log " + (dir_ / "text.log").string()).exitCode, 1);
  EXPECT_EQ(RunPack("log " + (dir_ / "absent.log").string()).exitCode, 1);
  EXPECT_NE(RunPack("log").exitCode, 0);
}

}  // namespace
}  // namespace quillon::pack
