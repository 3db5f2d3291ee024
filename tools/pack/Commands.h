#pragma once
// The sub-commands of quillon-pack. Each adds itself to the application and sets the exit code it ends with.

#include <CLI/CLI.hpp>

namespace quillon::pack {

/// `log FILE [--key HEX]`: prints a binary log file's lines as text.
void AddLogCommand(CLI::App& app, int& exitCode);

}  // namespace quillon::pack
