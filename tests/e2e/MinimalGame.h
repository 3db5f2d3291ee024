#pragma once
/// A game made from the minimal sample in a folder of this process's own: its source to change, the packer
/// to pack it and the player to play it headless in a data folder of its own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "e2e/Shell.h"

namespace quillon::testing {

/// The storage name of a logical path, with md5sum as the oracle.
inline std::string StorageName(const std::string& logicalPath) {
  const std::string digest = Shell("printf '%s' '" + logicalPath + "' | md5sum").output.substr(0, 32);
  return digest.substr(0, 2) + "/" + digest + ".qv";
}

class MinimalGame : public ::testing::Test {
 protected:
  /// `name` keeps the folders of fixtures that run side by side apart.
  explicit MinimalGame(const std::string& name)
      : dir_(std::filesystem::temp_directory_path() / ("e2e-" + name + "-" + std::to_string(getpid()))) {}

  void SetUp() override {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::copy(std::filesystem::path(QUILLON_SAMPLES) / "minimal", source_,
                          std::filesystem::copy_options::recursive);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void WriteMain(const std::string& main) { Write(source_ / "scripts" / "Main.lua", main); }
  void Pack() {
    const Outcome packed =
        Shell(std::string(QUILLON_PACK) + " build " + source_.string() + " " + package_.string());
    ASSERT_EQ(packed.exitCode, 0) << packed.output;
  }
  /// Plays `frames` frames headless, with the player's further `options`; a player still running after two
  /// minutes is killed, so that a hang fails its test.
  Outcome Play(int frames, const std::string& options = "") const { return PlayUntil("", frames, options); }
  /// Plays as `Play` does, and ends the player as soon as a line holding `text` appears.
  Outcome PlayUntil(std::string_view text, int frames, const std::string& options = "") const {
    return ShellUntil(std::string(QUILLON_PLAYER) + " " + package_.string() + " --headless --frames " +
                          std::to_string(frames) + " --data " + data_.string() + options,
                      text);
  }

  std::filesystem::path dir_;
  std::filesystem::path source_ = dir_ / "source";
  std::filesystem::path package_ = dir_ / "package";
  std::filesystem::path data_ = dir_ / "data";
};

}  // namespace quillon::testing
