#include "Player.h"

#include <cstdlib>
#include <system_error>

#include "app/AppTypes.h"
#include "app/GameEntry.h"
#include "base/Error.h"
#include "platform/android/QuillonActivity.h"
#include "platform/engine/CoreTypes.h"
#include "platform/engine/audio/AudioTypes.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/scene/ContentTypes.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/tween/TweenTypes.h"

namespace quillon::player {

namespace fs = std::filesystem;

namespace {

// One writable folder per package, so two games never share their cache.
fs::path DefaultDataFolder(const fs::path& package) {
  fs::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = fs::path(home) / ".local" / "share";
  } else {
    base = fs::temp_directory_path();
  }
  return base / "quillon" / package.filename();
}

PlayerResult Failure(std::string message) { return PlayerResult{2, std::move(message)}; }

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

}  // namespace

PlayerResult RunPlayer(const PlayerOptions& options) {
  std::error_code error;
  fs::path package = fs::weakly_canonical(options.package, error);
  if (error || !fs::is_directory(package)) {
    return Failure("the game package " + options.package.string() + " is not a folder");
  }
  if (!options.headless) {
    return Failure("this build of the player has no window; run it with --headless");
  }
  fs::path scenes = package / "scenes";
  if (!fs::is_regular_file(scenes / (std::string(kStartScene) + ".json"))) {
    return Failure("the game package " + package.string() + " has no start scene scenes/" + kStartScene +
                   ".json");
  }
  fs::path data = options.dataFolder.empty() ? DefaultDataFolder(package) : options.dataFolder;
  fs::create_directories(data, error);
  if (error) return Failure("cannot make the data folder " + data.string() + ": " + error.message());

  engine::RegisterCoreTypes();
  engine::RegisterContentTypes();
  tween::RegisterTweenTypes();
  engine::RegisterAudioTypes();
  RegisterAppTypes();
  engine::Device::SetFacts(FactsFor(options, package, data));
  engine::EngineLoop loop;
  engine::SceneManager::SetSceneFolders({scenes});
  // The Java side of the application, over the package's folder as a phone has it in its package.
  android::QuillonActivity::Launch({package, data, {}});
  try {
    engine::SceneManager::LoadSceneNow(kStartScene);
  } catch (const std::exception& failure) {
    return Failure("the start scene does not load: " + std::string(failure.what()));
  }
  for (int64_t frame = 0; (options.frames == 0 || frame < options.frames) && !loop.HasQuit(); ++frame) {
    loop.Step(options.frameSeconds);
  }
  if (!loop.HasQuit()) {
    loop.RequestQuit();
    loop.Step(0);
  }
  if (GameEntry::StartFailed())
    return PlayerResult{3, "the game did not start: " + GameEntry::StartFailure()};
  return PlayerResult{};
}

}  // namespace quillon::player
