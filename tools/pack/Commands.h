#pragma once
// The sub-commands of quillon-pack. Each adds itself to the application and sets the exit code it ends with.

#include <CLI/CLI.hpp>

namespace quillon::pack {

/// `build SOURCE PACKAGE`: packs a game's source folder; refuses what the client could not load.
void AddBuildCommand(CLI::App& app, int& exitCode);

/// `patch OLD NEW SERVER --version V`: the update from one package to the next, for a static web server.
void AddPatchCommand(CLI::App& app, int& exitCode);

/// `log FILE [--key HEX]`: prints a binary log file's lines as text.
void AddLogCommand(CLI::App& app, int& exitCode);

}  // namespace quillon::pack
