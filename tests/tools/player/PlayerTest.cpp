/*
 * Starts the built player as a child process through the shell and judges it from outside, by exit
 * code, printed text and the PNG it leaves on disk. Play runs a command and returns an Outcome;
 * WriteFile and DataFolder supply the files and folder named in the arguments. Pictures are
 * checked at two depths: PngSize reads just the header, while ReadPng decodes the pixels for
 * colour checks. The tests share one data folder that outlives each of them, so a picture left by
 * an earlier run has to be kept from passing for a new one.
 */
#include <gtest/gtest.h>

#include <png.h>
#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  // -1 when the shell that popen starts did not exit normally. If that shell outlives a player
  // killed by a signal, its own code appears here instead, by convention 128 plus the signal
  // number.
  int exitCode;
  std::string output;
};

// Runs the real player binary, as a game team runs it, with both output streams captured.
Outcome Play(const std::string& arguments, bool player = true) {
  // The pipe carries standard output alone, so `2>&1` is what brings the error messages into
  // `output`. With `player` false the text is the whole command, which lets a caller put an `env`
  // prefix before the binary and change a variable for that one child.
  std::string command = (player ? std::string(QUILLON_PLAYER) + " " : std::string()) + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 4096> buffer{};
  while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), read);
  // Reached when fread returns 0, once the output has been drained; closing earlier could cut off
  // a child that is still writing. pclose waits for the child and gives a wait status, not an exit
  // code, hence the macros.
  int status = pclose(pipe);
  return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Resolved against the working directory, so the test binary has to be started where `packages`
// lies.
std::string Package(const char* name) { return (fs::current_path() / "packages" / name).string(); }

// Declared ahead of its definition because WriteFile calls it.
std::string DataFolder();

/// A file of the test's own, for options that read one.
std::string WriteFile(const std::string& name, const std::string& text) {
  const fs::path file = fs::path(DataFolder()) / name;
  // The unnamed stream closes at the end of this statement, so the text is on disk before the path
  // is handed to a player process. An existing file of that name is overwritten.
  std::ofstream(file) << text;
  return file.string();
}

std::string DataFolder() {
  fs::path folder = fs::path(::testing::TempDir()) / "quillon-player-test";
  // An existing folder is no error here, so every caller may ask for it without checking first.
  fs::create_directories(folder);
  return folder.string();
}

TEST(Player, RunsTheStartSceneHeadlessForTheAskedFrames) {
  Outcome run =
      Play(Package("spinner") + " --headless --frames 90 --fixed-delta 0.02 --data " + DataFolder());
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

/// The width and height a PNG file's header gives.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Holds the 8-byte signature, the first chunk's length and type (4 bytes each), then width at 16
  // and height at 20. The zero fill makes a missing file read as 0 x 0.
  std::array<unsigned char, 24> header{};
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  // PNG numbers are big-endian: bytes 0, 0, 1, 64 give 256 + 64 = 320. Widening before the shift
  // keeps a high top byte from overflowing a signed int.
  auto word = [&header](size_t at) {
    return uint32_t{header[at]} << 24 | uint32_t{header[at + 1]} << 16 | uint32_t{header[at + 2]} << 8 |
           uint32_t{header[at + 3]};
  };
  return {word(16), word(20)};
}

TEST(Player, AHeadlessRunDrawsOffScreenAndSavesItsLastFrame) {
  const fs::path shot = fs::path(DataFolder()) / "last-frame.png";
  // Without this, a picture from a previous run could satisfy the size check below.
  fs::remove(shot);
  Outcome run =
      Play(Package("spinner") + " --headless --frames 5 --size 320x180 --screenshot " + shot.string() +
           " --input " + WriteFile("walk.txt", "1 touch-begin 0 10 10\n3 touch-end 0 90 10\n") + " --data " +
           DataFolder());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("saved the last frame to " + shot.string()), std::string::npos) << run.output;
  EXPECT_EQ(PngSize(shot), std::make_pair(320u, 180u));

  // A portrait size is turned, since the game is held in landscape.
  run = Play(Package("spinner") + " --headless --frames 1 --size 180x320 --screenshot " + shot.string() +
             " --data " + DataFolder());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("held in landscape"), std::string::npos) << run.output;
  EXPECT_EQ(PngSize(shot), std::make_pair(320u, 180u));

  // Without a graphics device the game still plays, but the asked-for picture is missing, and it says so.
  run = Play("env SDL_VIDEODRIVER=none-such " + std::string(QUILLON_PLAYER) + " " + Package("spinner") +
                 " --headless --frames 3 --screenshot " + shot.string() + " --data " + DataFolder(),
             false);
  // The run counts as failed although its frames were played, because a requested screenshot could
  // not be delivered.
  EXPECT_EQ(run.exitCode, 4) << run.output;
  EXPECT_NE(run.output.find("no video device"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("nothing is drawn"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("no screenshot: there is no drawn picture to save"), std::string::npos)
      << run.output;
}

/// A PNG file's pixels as 8-bit RGB, top row first; empty when it does not read.
struct Picture {
  // Both stay 0 after a failed read, which callers use as the failure sign.
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> rgb;
  // Rows are stored top first but asked for from the bottom, as scene coordinates run. In a 320 x
  // 180 picture, At(10, 10) reads row 169, at byte (169 * 320 + 10) * 3 = 162270. Both coordinates
  // must lie inside the picture; nothing checks them here.
  std::array<int, 3> At(uint32_t x, uint32_t yFromBottom) const {
    const size_t at = (static_cast<size_t>(height - 1 - yFromBottom) * width + x) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
  }
};

Picture ReadPng(const fs::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture picture;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return picture;
  // Set between the two libpng calls: the first fills in the file's own format, and both the
  // buffer size below and the conversion follow what is stored here.
  image.format = PNG_FORMAT_RGB;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  // Returns a fresh Picture because `rgb` has already been sized and may be partly filled.
  if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) return Picture();
  picture.width = image.width;
  picture.height = image.height;
  return picture;
}

TEST(Player, TheSavedFrameShowsTheScenesCameraAndCanvas) {
  const fs::path shot = fs::path(DataFolder()) / "painted.png";
  Outcome run = Play(Package("painted") + " --headless --frames 2 --size 320x180 --screenshot " +
                     shot.string() + " --data " + DataFolder());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Picture picture = ReadPng(shot);
  // Stops the test on an unreadable file, before At would index an empty vector.
  ASSERT_EQ(picture.width, 320u);
  // The camera clears to red; the canvas's 100 x 60 blue panel sits at the screen's centre.
  EXPECT_EQ(picture.At(10, 10), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(picture.At(160, 90), (std::array<int, 3>{0, 0, 255}));
  // The panel covers x 110 to 210 and y 60 to 120. The point (205, 115) is 5 pixels inside its
  // corner, and (215, 90) below is 5 pixels past its right edge, so together they pin the panel's
  // size.
  EXPECT_EQ(picture.At(160 + 45, 90 + 25), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(picture.At(160 + 55, 90), (std::array<int, 3>{255, 0, 0}));
}

TEST(Player, StartFailuresSayWhatIsWrongAndExitNonZero) {
  struct Case {
    std::string arguments;
    std::string says;
  };
  // The whole list is built before the first run, so taps.txt exists by the time the player opens
  // it; the expected `taps.txt:2:` points at its second line.
  for (const Case& c : {
           Case{"/no/such/game --headless", "is not a folder"},
           Case{Package("spinner") + " --headless --input /no/such/input.txt", "/no/such/input.txt"},
           Case{Package("spinner") + " --headless --input " +
                    WriteFile("taps.txt", "1 tap 0 10 10\n2 tip 5 5\n"),
                "taps.txt:2:"},
           Case{Package("broken") + " --headless --frames 1 --data " + DataFolder(),
                "Entry.json: objects[0].components[0].duration: expected a number"},
           Case{Package("spinner") + " --headless --size big", "--size takes WIDTHxHEIGHT"},
       }) {
    Outcome run = Play(c.arguments);
    // The exact code is left open here; the message is matched as a substring, so the text around
    // it may change.
    EXPECT_NE(run.exitCode, 0) << c.arguments;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
  }
}

}  // namespace
