#pragma once
/// Runs a game package: sets the device's facts, loads the start scene and steps frames.

#include <string>

#include "PlayerOptions.h"

namespace quillon::player {

/// The name of the scene every game starts from.
inline constexpr const char* kStartScene = "Entry";

/// The result of a run: the process's exit code and, for a failure, what to tell the user.
struct PlayerResult {
  int exitCode = 0;
  std::string message;
};

/// Runs until the game quits or the asked-for frames have run. Main thread.
PlayerResult RunPlayer(const PlayerOptions& options);

}  // namespace quillon::player
