#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode;
  std::string output;
};

// Runs the real player binary, as a game team runs it, with both output streams captured.
Outcome Play(const std::string& arguments) {
  std::string command = std::string(QUILLON_PLAYER) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 4096> buffer{};
  while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), read);
  int status = pclose(pipe);
  return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::string Package(const char* name) { return (fs::current_path() / "packages" / name).string(); }

std::string DataFolder() {
  fs::path folder = fs::path(::testing::TempDir()) / "quillon-player-test";
  fs::create_directories(folder);
  return folder.string();
}

TEST(Player, RunsTheStartSceneHeadlessForTheAskedFrames) {
  Outcome run =
      Play(Package("spinner") + " --headless --frames 90 --fixed-delta 0.02 --data " + DataFolder());
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(Player, StartFailuresSayWhatIsWrongAndExitNonZero) {
  struct Case {
    std::string arguments;
    std::string says;
  };
  for (const Case& c : {
           Case{"/no/such/game --headless", "is not a folder"},
           Case{Package("spinner") + " --frames 1", "run it with --headless"},
           Case{Package("broken") + " --headless --frames 1 --data " + DataFolder(),
                "Entry.json: objects[0].components[0].duration: expected a number"},
           Case{Package("spinner") + " --headless --size big", "--size takes WIDTHxHEIGHT"},
       }) {
    Outcome run = Play(c.arguments);
    EXPECT_NE(run.exitCode, 0) << c.arguments;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
  }
}

}  // namespace
