/*
 * Checks the package and prepares its data folder, then builds the engine loop, loads the start
 * scene and steps frames until something ends the run. Setup problems become a PlayerResult with a
 * message before any frame is stepped. The device facts are process-wide and are set before the
 * loop is built. After the last frame the order matters: screenshot, end of input, quit step,
 * detaching the screen, and only then the choice of exit code.
 */
#include "Player.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "app/AppTypes.h"
#include "app/GameEntry.h"
#include "base/Error.h"
#include "platform/android/QuillonActivity.h"
#include "platform/desktop/Desktop.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/input/InputScript.h"
#include "platform/engine/scene/SceneManager.h"

namespace quillon::player {

namespace fs = std::filesystem;

namespace {

// One writable folder per package, so two games never share their cache.
fs::path DefaultDataFolder(const fs::path& package) {
  fs::path base;
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = fs::path(home) / ".local" / "share";
  } else {
    base = fs::temp_directory_path();
  }
  // With only HOME=/home/u set, a package at /games/demo gets /home/u/.local/share/quillon/demo.
  return base / "quillon" / package.filename();
}

PlayerResult Failure(std::string message) { return PlayerResult{2, std::move(message)}; }

// Starts from the host's own facts and overrides what the run decides. Data and streaming assets
// both point at the package, while persistent data and the cache lie under the writable folder.
engine::DeviceFacts FactsFor(const PlayerOptions& options, const fs::path& package, const fs::path& data) {
  engine::DeviceFacts facts = engine::HostDeviceFacts();
  facts.dataPath = package.string();
  facts.streamingAssetsPath = package.string();
  facts.persistentDataPath = data.string();
  facts.temporaryCachePath = (data / "temp").string();
  facts.screenWidth = options.width;
  facts.screenHeight = options.height;
  if (options.headless) {
    facts.deviceModel = "Headless";
    facts.graphicsDeviceName = "Null Device";
  }
  return facts;
}

/// Steps frames until the game quits, the window closes or the asked-for frames ran: headless runs with
/// the fixed frame length, windowed ones with the real time each frame took.
void RunFrames(engine::EngineLoop& loop, const PlayerOptions& options, desktop::Desktop* screen) {
  const bool realTime = !options.headless;
  if (realTime) loop.GetClock().FollowRealClock(true);
  auto last = std::chrono::steady_clock::now();
  // A frame count of 0 switches the limit off. The quit test comes before each step, so a quit
  // requested while the scene loaded runs no frame here.
  for (int64_t frame = 0; (options.frames == 0 || frame < options.frames) && !loop.HasQuit(); ++frame) {
    // Leaving here does not mark the loop as quit; RunPlayer requests that afterwards.
    if (screen != nullptr && !screen->PumpEvents()) break;
    float seconds = options.frameSeconds;
    if (realTime) {
      const auto now = std::chrono::steady_clock::now();
      // A stall of 2 seconds advances the game by only 0.25, and the rest is dropped because last
      // moves to now. The lower bound keeps the first frame, measured almost at once, above zero.
      seconds = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0001f, 0.25f);
      last = now;
    }
    loop.Step(seconds);
  }
}

}  // namespace

PlayerResult RunPlayer(const PlayerOptions& options) {
  std::error_code error;
  fs::path package = fs::weakly_canonical(options.package, error);
  if (error || !fs::is_directory(package)) {
    return Failure("the game package " + options.package.string() + " is not a folder");
  }
  fs::path scenes = package / "scenes";
  if (!fs::is_regular_file(scenes / (std::string(kStartScene) + ".json"))) {
    return Failure("the game package " + package.string() + " has no start scene scenes/" + kStartScene +
                   ".json");
  }
  fs::path data = options.dataFolder.empty() ? DefaultDataFolder(package) : options.dataFolder;
  fs::create_directories(data, error);
  if (error) return Failure("cannot make the data folder " + data.string() + ": " + error.message());

  // Loaded before any engine state is set up, so an unreadable script ends the run early.
  std::optional<engine::InputScript> input;
  if (!options.inputScript.empty()) {
    try {
      input = engine::InputScript::Load(options.inputScript.string());
    } catch (const std::exception& failure) {
      return Failure(failure.what());
    }
  }

  RegisterPlayerTypes();
  engine::Device::SetFacts(FactsFor(options, package, data));
  // Declared before the screen, so it is destroyed after the screen attached to it.
  engine::EngineLoop loop;
  // A window, or an off-screen picture when a headless run wants its last frame saved.
  std::optional<desktop::Desktop> screen;
  if (!options.headless || !options.screenshot.empty()) {
    screen.emplace(desktop::DesktopOptions{package.filename().string(), options.width, options.height,
                                           !options.headless, !options.headless});
    // Problems are only reported; the run goes on.
    for (const std::string& problem : screen->Problems())
      std::fprintf(stderr, "quillon-player: %s\n", problem.c_str());
    screen->Attach(loop);
  }
  engine::SceneManager::SetSceneFolders({scenes});
  // The Java side of the application, over the package's folder as a phone has it in its package.
  android::QuillonActivity::Launch({package, data, {}});
  try {
    engine::SceneManager::LoadSceneNow(kStartScene);
  } catch (const std::exception& failure) {
    return Failure("the start scene does not load: " + std::string(failure.what()));
  }
  if (input) input->Play();
  RunFrames(loop, options, screen ? &*screen : nullptr);
  // Kept for later instead of returning at once, so a failed save still goes through the quit step
  // and the detach.
  std::string screenshotFailure;
  if (!options.screenshot.empty()) {
    try {
      // The screen exists here even when headless, since asking for a screenshot is one of the
      // conditions that create it.
      screen->SaveScreenshot(options.screenshot);
    } catch (const std::exception& failure) {
      screenshotFailure = failure.what();
    }
  }
  if (input) input->Stop();
  // Reached when the frame limit or a closed window ended the run. The extra zero-length step lets
  // the loop act on the request and is not counted in the asked-for frames.
  if (!loop.HasQuit()) {
    loop.RequestQuit();
    loop.Step(0);
  }
  if (screen) screen->Detach();
  // A failed start outranks a failed screenshot: if both happened, the exit code is 3, not 4.
  if (GameEntry::StartFailed())
    return PlayerResult{3, "the game did not start: " + GameEntry::StartFailure()};
  if (!screenshotFailure.empty()) return PlayerResult{4, "no screenshot: " + screenshotFailure};
  if (!options.screenshot.empty()) {
    std::fprintf(stderr, "quillon-player: saved the last frame to %s\n", options.screenshot.string().c_str());
  }
  return PlayerResult{};
}

}  // namespace quillon::player
