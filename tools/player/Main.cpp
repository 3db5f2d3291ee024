/// quillon-player: plays a game package.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <utility>

#include "Player.h"

namespace {

// Accepts a width and a height joined by a lowercase x, each from 1 to 16384. The trailing %c
// catches leftovers: "1280x720" fills two fields and passes, while "1280x720p" fills three and is
// refused. The outputs are written only on success, so a refused text leaves the caller's values
// as they were.
bool ParseSize(const std::string& text, int32_t& width, int32_t& height) {
  unsigned w = 0;
  unsigned h = 0;
  char rest = 0;
  if (std::sscanf(text.c_str(), "%ux%u%c", &w, &h, &rest) != 2 || w == 0 || h == 0 || w > 16384 ||
      h > 16384) {
    return false;
  }
  width = static_cast<int32_t>(w);
  height = static_cast<int32_t>(h);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  quillon::player::PlayerOptions options;
  std::string size;
  CLI::App app{"Plays a Quillon game package.", "quillon-player"};
  app.add_option("PACKAGE", options.package, "the game's folder")->required();
  app.add_option("--data", options.dataFolder, "the writable folder (default: one per package)");
  app.add_flag("--headless", options.headless, "no window and no sound; frames run as fast as they can");
  // Zero passes this check and means no limit, the same as leaving the option out.
  app.add_option("--frames", options.frames, "frames to run, then quit (default: until the game quits)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--fixed-delta", options.frameSeconds, "seconds in every frame of a headless run")
      ->check(CLI::Range(0.0001f, 1.0f));
  app.add_option("--size", size, "the screen size, WIDTHxHEIGHT");
  app.add_option("--input", options.inputScript, "an input script to replay: taps, drags and keys by frame");
  app.add_option("--screenshot", options.screenshot, "save the last frame's picture as a PNG file");
  // The macro returns from main itself on a parse error or a help request, so the lines below see
  // only fully parsed options.
  CLI11_PARSE(app, argc, argv);
  if (!size.empty() && !ParseSize(size, options.width, options.height)) {
    std::fprintf(stderr, "quillon-player: --size takes WIDTHxHEIGHT, such as 1280x720\n");
    return 2;
  }
  // Keeps width at least as large as height: 720x1280 becomes 1280x720, and a square stays as it
  // is.
  if (options.height > options.width) {
    std::swap(options.width, options.height);
    std::fprintf(stderr, "quillon-player: the game is held in landscape, so the screen is %dx%d\n",
                 options.width, options.height);
  }
  quillon::player::PlayerResult result = quillon::player::RunPlayer(options);
  if (!result.message.empty()) std::fprintf(stderr, "quillon-player: %s\n", result.message.c_str());
  return result.exitCode;
}
