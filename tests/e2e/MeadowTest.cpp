#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/Shell.h"
#include "platform/engine/assets/ImageConversion.h"
#include "platform/engine/assets/Texture2D.h"
#include "support/PythonPeer.h"

namespace {

namespace fs = std::filesystem;

using quillon::engine::Color;
using quillon::testing::Outcome;
using quillon::testing::Shell;

/// The numbers a "Meadow: WHAT ..." report line of the game gives, or none.
std::vector<double> Reported(const Outcome& run, const std::string& what) {
  std::smatch match;
  const std::regex line("Meadow: " + what + " ([-0-9. ]+)");
  if (!std::regex_search(run.output, match, line)) return {};
  std::vector<double> numbers;
  std::istringstream in(match[1].str());
  for (double n; in >> n;) numbers.push_back(n);
  return numbers;
}

/// Replaces the one `from` in a text file with `to`.
void ReplaceIn(const fs::path& file, const std::string& from, const std::string& to) {
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << file;
  text.replace(at, from.size(), to);
  std::ofstream(file) << text;
}

/// The playable sample, packed from a copy of its source and played off screen in its own data folder.
class Meadow : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(fs::path(QUILLON_SAMPLES) / "meadow", source_, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir_); }

  /// The picture the last run saved.
  quillon::Ref<quillon::engine::Texture2D> Picture() const {
    std::ifstream file(shot_, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    return quillon::engine::ImageConversion::LoadImage(
        {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  }

  /// Packs the source and plays the recorded walk (or `input`) for `frames` frames, `mode` "--headless"
  /// or "" (a window), saving the last frame.
  Outcome PackAndPlay(const std::string& environment, int frames, const std::string& mode,
                      const fs::path& input = {}) {
    const Outcome packed =
        Shell(std::string(QUILLON_PACK) + " build " + source_.string() + " " + (dir_ / "package").string());
    EXPECT_EQ(packed.exitCode, 0) << packed.output;
    // A sanitized player's leak check cannot name what the graphics driver keeps; the other checks stay.
    return Shell("env ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " + environment + " timeout 300 " +
                 QUILLON_PLAYER + " " + (dir_ / "package").string() + " " + mode + " --frames " +
                 std::to_string(frames) + " --input " +
                 (input.empty() ? source_ / "walk.input" : input).string() + " --screenshot " +
                 shot_.string() + " --data " + (dir_ / "data").string());
  }

  const fs::path dir_ = fs::temp_directory_path() / ("e2e-meadow-" + std::to_string(getpid()));
  const fs::path source_ = dir_ / "source";
  const fs::path shot_ = dir_ / "walk.png";
};

// The recorded walk: Robin, dressed from his parts, walks up the meadow under the stick with the camera
// behind him and his animator swinging his legs, Pip follows on the positions the echo server sends back,
// the zap's bolt touches Pip, and the last frame shows a day sky, grass and Robin's blue shirt.
TEST_F(Meadow, TheRecordedWalkMovesTheAvatarsZapsPipAndDrawsTheMeadow) {
  const Outcome run = PackAndPlay("", 900, "--headless");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.Says("Meadow: connected to the echo server: true")) << run.output;

  const std::vector<double> robin = Reported(run, "Robin at");
  const std::vector<double> pip = Reported(run, "Pip at");
  ASSERT_EQ(robin.size(), 3u) << run.output;
  ASSERT_EQ(pip.size(), 3u) << run.output;
  EXPECT_GT(robin[2], 8.0) << "the stick pushed up walks Robin along +z";
  EXPECT_GT(robin[0], 2.0) << "and pushed right, across";
  const double apart = std::hypot(robin[0] - pip[0], robin[2] - pip[2]);
  EXPECT_LT(apart, 8.0) << "Pip trails Robin on the echoed positions";
  EXPECT_GT(std::hypot(pip[0] - 2, pip[2] + 2), 5.0) << "Pip left the start";

  const std::vector<double> echoes = Reported(run, "echoes");
  ASSERT_EQ(echoes.size(), 1u) << run.output;
  EXPECT_GT(echoes[0], 40) << "ten positions a second come back";
  EXPECT_TRUE(run.Says("Meadow: zapped Pip")) << run.output;
  EXPECT_TRUE(run.Says("Meadow: hits 1 on Pip")) << run.output;

  EXPECT_TRUE(run.Says("Meadow: it is Day")) << run.output;

  const std::vector<double> skin = Reported(run, "Robin's skin: bones, sub-meshes, vertices");
  ASSERT_EQ(skin.size(), 3u) << "Robin is assembled into a skinned renderer\n" << run.output;
  EXPECT_EQ(skin[0], 6) << "head, shirt, two sleeves and two legs, each on a bone of Robin's own skeleton";
  EXPECT_EQ(skin[1], 1) << "his parts share the uniform material: one batch";
  EXPECT_GT(skin[2], 100);
  const std::vector<double> leg = Reported(run, "Robin's left leg swung");
  ASSERT_EQ(leg.size(), 2u) << run.output;
  EXPECT_LT(leg[0], -20) << "from frame to frame the walk swings the leg bone back";
  EXPECT_GT(leg[1], 20) << "and forward";

  const auto picture = Picture();
  ASSERT_TRUE(picture) << "no picture at " << shot_;
  ASSERT_EQ(picture->width(), 1280);
  const Color sky = picture->GetPixel(640, 700);  // rows count from the bottom
  EXPECT_GT(sky.b, sky.r) << "sky blue at the top";
  EXPECT_GT(sky.b, 0.5f);
  const Color grass = picture->GetPixel(640, 40);
  EXPECT_GT(grass.g, grass.r) << "green ground at the bottom";
  EXPECT_GT(grass.g, grass.b);
  // The emblem's sun, a picture from a bundle, in the top-right corner; the sky around it is blue.
  const Color sun = picture->GetPixel(1000, 666);
  EXPECT_GT(sun.r, 0.9f) << "the emblem's yellow sun";
  EXPECT_GT(sun.g, 0.75f);
  EXPECT_LT(sun.b, 0.5f);
  const std::vector<double> shirt = Reported(run, "Robin on screen at");
  ASSERT_EQ(shirt.size(), 2u) << run.output;
  const Color robinShirt = picture->GetPixel(static_cast<int>(shirt[0]), static_cast<int>(shirt[1]));
  EXPECT_GT(robinShirt.b, robinShirt.r + 0.15f) << "Robin's blue shirt where the camera sees him";
  EXPECT_GT(robinShirt.b, robinShirt.g);
}

// A drag on the skill button aims: the bolt flies where the drag points, away from Pip, and touches
// nobody; a tap after it casts at the nearest avatar and hits him.
TEST_F(Meadow, AnAimedZapFliesWhereItIsDraggedAndATapZapsTheNearest) {
  std::ifstream walk(source_ / "walk.input");
  std::string input;
  for (std::string line; std::getline(walk, line);) {
    if (line.find("tap") == std::string::npos) input += line + "\n";  // no zap of its own
  }
  input +=
      "680      touch-begin   1 1100 180\n684      touch-move    1 1040 180\n"
      "688      touch-move    1 1010 180\n700      touch-end     1 1010 180\n"
      "760      tap           1 1100 180\n";
  const fs::path aimedWalk = dir_ / "aimed.input";
  std::ofstream(aimedWalk) << input;
  const Outcome run = PackAndPlay("", 840, "--headless", aimedWalk);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.Says("Meadow: hits 1 on Pip")) << run.output;
}

// Two taps on the clock skip the day to its evening and then its night: the environment process,
// carried by the package, turns the sky from day blue to a dark night blue.
TEST_F(Meadow, TheClockSkipsTheDayToNightAndTheSkyDarkens) {
  std::ifstream walk(source_ / "walk.input");
  std::string input((std::istreambuf_iterator<char>(walk)), {});
  input += "700      tap           2 1179 650\n720      tap           2 1179 650\n";
  const fs::path nightWalk = dir_ / "night.input";
  std::ofstream(nightWalk) << input;
  const Outcome run = PackAndPlay("", 840, "--headless", nightWalk);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.Says("Meadow: the time of day is Evening")) << run.output;
  EXPECT_TRUE(run.Says("Meadow: it is Night")) << run.output;

  const auto picture = Picture();
  ASSERT_TRUE(picture) << "no picture at " << shot_;
  const Color sky = picture->GetPixel(640, 700);
  EXPECT_LT(sky.b, 0.3f) << "a night sky at the top";
  EXPECT_GT(sky.b, sky.r) << "still blue";
  const Color grass = picture->GetPixel(640, 40);
  EXPECT_LT(grass.g, 0.35f) << "the meadow lies in the dark";
}

// What a machine lacks is named in words and the game plays on: with a sound and a tree missing from the
// package and no graphics driver, the walk still runs to its end (only the asked-for picture is lost);
// in a window with no sound device, it plays unheard.
TEST_F(Meadow, MissingAssetsGraphicsAndSoundAreNamedAndTheGamePlaysOn) {
  fs::remove(source_ / "bundles" / "meadow" / "sound.bundle" / "meadow-theme.wav");
  fs::remove(source_ / "bundles" / "meadow" / "art.bundle" / "birch.prefab");
  const Outcome undrawn = PackAndPlay("SDL_VIDEODRIVER=no-such-driver", 120, "--headless");
  EXPECT_EQ(undrawn.exitCode, 4) << undrawn.output;
  EXPECT_TRUE(undrawn.Says("; nothing is drawn")) << undrawn.output;
  EXPECT_TRUE(undrawn.Says("no screenshot")) << undrawn.output;
  EXPECT_TRUE(undrawn.Says("Meadow: missing asset meadow/sound/meadow-theme.wav, going on without it"))
      << undrawn.output;
  EXPECT_TRUE(undrawn.Says("Meadow: missing asset meadow/art/birch.prefab, going on without it"))
      << undrawn.output;
  EXPECT_TRUE(undrawn.Says("Meadow: connected to the echo server: true")) << undrawn.output;
  EXPECT_EQ(Reported(undrawn, "Robin at").size(), 3u) << undrawn.output;

  const Outcome unheard = PackAndPlay("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=no-such-driver", 60, "");
  EXPECT_EQ(unheard.exitCode, 0) << unheard.output;
  EXPECT_TRUE(unheard.Says("; the game plays without sound")) << unheard.output;
  EXPECT_EQ(Reported(unheard, "Robin at").size(), 3u) << unheard.output;
}

// A reboot while Pip's connection is still on its way: the peer makes the first connect complete a second
// late, and this copy of the game holds its second start back three seconds, so the old connection
// completes while the old round's content is gone. The old round ends before the reboot, so nothing of
// it calls back and no socket failure is logged; the new round connects and plays, and the chat line
// shows the echoed words, markup and all, as typed.
TEST_F(Meadow, ARebootWhilePipConnectsEndsTheOldRoundQuietly) {
  quillon::testing::PythonPeer peer("slow_connect.py");
  const std::string signalPort = peer.ReadLine().value_or("0");
  ReplaceIn(source_ / "scripts" / "meadow" / "Companion.lua",
            "client:Connect(\"127.0.0.1\", server.localPort)",
            "client:Connect(\"127.0.0.1\", " + std::to_string(peer.Port()) + ")");
  std::ofstream(source_ / "bundles" / "meadow" / "ui.bundle" / "greeting.txt") << "hi <b>there</b>\n";
  std::ofstream(source_ / "scripts" / "Main.lua", std::ios::app) << "SIGNAL_PORT = " << signalPort << R"(
rebootTest = rebootTest or {starts = 0}
rebootTest.starts = rebootTest.starts + 1
if rebootTest.starts == 1 then
  local loaded = OnLevelWasLoaded
  function OnLevelWasLoaded()
    loaded()
    if rebootTest.rebooted then return end
    rebootTest.rebooted = true
    -- Pip's connect is on its way: the peer may now let its retransmission through.
    local signal = require("socket.core").tcp()
    signal:connect("127.0.0.1", SIGNAL_PORT)
    signal:close()
    print("Test: rebooting while Pip connects")
    Quillon.GameRuntime.instance:Reboot()
  end
else
  local start = Main
  local function watch()
    local chat = Meadow.hud and Meadow.hud.chat
    if chat and chat.text:find("Pip", 1, true) then
      UpdateBeat:Remove(watch)
      print("Test: chat line " .. chat.text)
      Engine.Application.Quit()
    end
  end
  function Main()
    local due = os.time() + 3
    local function wait()
      if os.time() < due then return end
      UpdateBeat:Remove(wait)
      print("Test: the second start begins")
      start()
      UpdateBeat:Add(watch)
    end
    UpdateBeat:Add(wait)
  end
end
)";
  const Outcome run = PackAndPlay("", 2'000'000, "--headless");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_TRUE(run.Says("Test: rebooting while Pip connects")) << run.output;
  ASSERT_TRUE(run.Says("Test: the second start begins")) << run.output;
  EXPECT_EQ(run.Count("Meadow: connected to the echo server: true"), 1) << "only the new round's\n"
                                                                        << run.output;
  EXPECT_FALSE(run.Says("attempt to index")) << run.output;
  EXPECT_FALSE(run.Says("[lua][Error]")) << "the old round's frame update ended with it\n" << run.output;
  EXPECT_FALSE(run.Says("SocketError")) << run.output;
  EXPECT_FALSE(run.Says("the echo server went away")) << run.output;
  EXPECT_TRUE(
      run.Says("Test: chat line <color=#ffd75e><b>Pip</b></color>: hi <\u200Bb>there<\u200B/b>  <color="))
      << run.output;
}

}  // namespace
