#pragma once
/// What the end-to-end tests share: running the packer, the player and shell tools with both output
/// streams captured, and writing the files of a game's source folder.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace quillon::testing {

/// A finished command: its exit code (-1 when it did not exit normally) and everything it printed.
struct Outcome {
  int exitCode = -1;
  std::string output;

  bool Says(std::string_view text) const { return output.find(text) != std::string::npos; }
  int Count(std::string_view text) const {
    int count = 0;
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++count;
    return count;
  }
};

inline Outcome Shell(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  Outcome outcome;
  std::array<char, 4096> buffer{};
  while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe))
    outcome.output.append(buffer.data(), read);
  const int status = pclose(pipe);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

inline void Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace quillon::testing
