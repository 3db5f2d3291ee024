#pragma once
/// What the player is asked to do, as read from its command line.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace quillon::player {

/// One run of a game package.
struct PlayerOptions {
  std::filesystem::path package;     ///< the game's folder
  std::filesystem::path dataFolder;  ///< the writable folder; empty: one per package under the user's data
  bool headless = false;             ///< no window, no sound; frames are stepped as fast as they run
                                     ///< (drawn off screen only for a screenshot)
  int64_t frames = 0;                ///< frames to run; 0 runs until the game quits
  float frameSeconds = 1.0f / 60;    ///< the length of every frame in a headless run
  int32_t width = 1280;
  int32_t height = 720;
  std::filesystem::path inputScript;  ///< input events to replay by frame; empty for none
  std::filesystem::path screenshot;   ///< where to save the last frame's picture as PNG; empty for none
};

}  // namespace quillon::player
