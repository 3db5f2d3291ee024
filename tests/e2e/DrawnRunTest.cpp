#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ShellRun {
  int exitCode = -1;
  std::string output;
};

ShellRun Shell(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  ShellRun run;
  std::array<char, 4096> buffer{};
  while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), read);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The minimal sample, rebooted once by its script, played off screen with its last frame saved: the
// drawing lives through the start scene's reload and the script host's second start.
TEST(DrawnRun, AGameThatRebootsIsDrawnToItsLastFrame) {
  const fs::path dir = fs::temp_directory_path() / ("e2e-drawn-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(fs::path(QUILLON_SAMPLES) / "minimal", dir / "source", fs::copy_options::recursive);
  std::ofstream(dir / "source" / "scripts" / "Main.lua") << R"(
starts = (starts or 0) + 1
function Main()
  print("Main of start " .. starts)
  if starts == 1 then Quillon.GameRuntime.instance:Reboot() end
end
)";
  const ShellRun packed = Shell(std::string(QUILLON_PACK) + " build " + (dir / "source").string() + " " +
                                (dir / "package").string());
  ASSERT_EQ(packed.exitCode, 0) << packed.output;
  const fs::path shot = dir / "last.png";
  // A sanitized player's leak check cannot name what the graphics driver keeps; the other checks stay.
  const ShellRun run =
      Shell("env ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " + std::string(QUILLON_PLAYER) + " " +
            (dir / "package").string() + " --headless --frames 60 --size 320x180 --screenshot " +
            shot.string() + " --data " + (dir / "data").string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Main of start 2"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("saved the last frame to " + shot.string()), std::string::npos) << run.output;
  EXPECT_GT(fs::file_size(shot), 100u);
  fs::remove_all(dir);
}

// The developer overlays as a game team meets them: the scripts place the FPS label and the console gate,
// and the hidden gesture, replayed as taps, opens the console, whose button reaches the scripts.
TEST(DrawnRun, TheHiddenGestureOpensTheConsoleOverTheFpsLabel) {
  const fs::path dir = fs::temp_directory_path() / ("e2e-console-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(fs::path(QUILLON_SAMPLES) / "minimal", dir / "source", fs::copy_options::recursive);
  std::ofstream(dir / "source" / "scripts" / "Main.lua") << R"(
function Main()
  local host = Engine.GameObject.New("dev")
  fps = host:AddComponent(Quillon.FpsDisplay)
  fps.uiVisible = true
  fps.extraInfo = "dev build"
  console = {}
  function console:toggle() print(string.format("console toggled at %.0f fps", Quillon.FpsDisplay.FPS)) end
  command = host:AddComponent(Quillon.DebugCommand)
  command:BindScript(console)
end
)";
  // Frames of a quarter second: corners half a second apart, then the default code 1 0 1 1 0 1 0 in the
  // top-left square (a 1 under a second after the last press, a 0 between one and three), then the
  // window's button.
  std::ofstream(dir / "input.txt") << R"(
40 click 100 620
42 click 1180 620
44 click 1180 100
46 click 100 100
50 click 50 700
56 click 50 700
58 click 50 700
60 click 50 700
66 click 50 700
68 click 50 700
74 click 50 700
80 click 40 695
)";
  const ShellRun packed = Shell(std::string(QUILLON_PACK) + " build " + (dir / "source").string() + " " +
                                (dir / "package").string());
  ASSERT_EQ(packed.exitCode, 0) << packed.output;
  const fs::path shot = dir / "console.png";
  const ShellRun run = Shell(
      "env ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " + std::string(QUILLON_PLAYER) + " " +
      (dir / "package").string() + " --headless --frames 90 --fixed-delta 0.25 --size 1280x720 --input " +
      (dir / "input.txt").string() + " --screenshot " + shot.string() + " --data " + (dir / "data").string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("console toggled at 4 fps"), std::string::npos) << run.output;
  EXPECT_GT(fs::file_size(shot), 100u);
  fs::remove_all(dir);
}

}  // namespace
