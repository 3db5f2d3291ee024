#pragma once
// Shared fixtures of the content tests: a scratch folder, a log that keeps what it receives, shell
// oracles and a wait for work handed back from pool threads.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace quillon::testing {

/// A fresh folder for one test, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  /// The folder, with forward slashes and no trailing one.
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }
  /// Writes a file below the folder, making its parents.
  std::string Write(const std::string& relative, const std::string& bytes) const;

 private:
  std::string path_;
};

std::string ReadWhole(const std::string& path);

/// Runs a shell command; its standard output, or throws when it exits non-zero.
std::string Shell(const std::string& command);

/// Runs the hand-back drain and the task pass until `done` holds, for at most five seconds of pool work.
bool DrainUntil(const std::function<bool()>& done);

/// Puts the file layer's switches and paths back to their start values.
void ResetContentConfig();

}  // namespace quillon::testing
