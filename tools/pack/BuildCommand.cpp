// `quillon-pack build SOURCE PACKAGE`: a game's source folder packed into the folder the player runs.

#include <cstdio>
#include <memory>
#include <string>

#include "Commands.h"
#include "PackageBuild.h"

namespace quillon::pack {

// Only registers the command; the packing runs in the callback during parsing. `exitCode` is held
// by reference, so it must outlive the parse.
void AddBuildCommand(CLI::App& app, int& exitCode) {
  struct Arguments {
    std::string source;
    std::string package;
  };
  // Shared with the callback because the parser fills these strings after this function has
  // returned, when plain locals would be gone.
  auto arguments = std::make_shared<Arguments>();
  CLI::App* command = app.add_subcommand("build", "packs a game's source folder into a package folder");
  command->add_option("SOURCE", arguments->source, "the game's source folder")->required();
  command->add_option("PACKAGE", arguments->package, "the package folder to write")->required();
  command->callback([arguments, &exitCode] {
    const BuildResult result = BuildPackage(arguments->source, arguments->package);
    if (!result.error.empty()) {
      std::fprintf(stderr, "quillon-pack build: %s\n", result.error.c_str());
      exitCode = 1;
      return;
    }
    // Warnings go to stderr and leave the exit code as it was; an error returns before this point.
    for (const std::string& warning : result.warnings)
      std::fprintf(stderr, "quillon-pack build: warning: %s\n", warning.c_str());
    std::printf("packed %d files into %s\n", result.filesWritten, arguments->package.c_str());
  });
}

}  // namespace quillon::pack
