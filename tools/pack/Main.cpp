// quillon-pack: builds game packages and patches and reads log files. Output is reproducible byte for byte.

#include <CLI/CLI.hpp>

#include "Commands.h"

int main(int argc, char** argv) {
  CLI::App app("Quillon packing tool", "quillon-pack");
  app.require_subcommand(1);
  int exitCode = 0;
  quillon::pack::AddBuildCommand(app, exitCode);
  quillon::pack::AddPatchCommand(app, exitCode);
  quillon::pack::AddLogCommand(app, exitCode);
  CLI11_PARSE(app, argc, argv);
  return exitCode;
}
