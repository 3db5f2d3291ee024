/*
 * Checks how a staged update moves into the cache, using real files in a temporary folder. Each
 * test starts from an old cache and a sealed staging folder, then makes the move succeed, fail
 * halfway or not start, and reads the files back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "update/StagedContent.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A missing file reads as an empty text, so comparing with expected contents also fails when the
// file is absent.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// A cache at version 1 and a staging folder with version 2's files.
class StagedContentMove : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears what an earlier run with the same process id may have left.
    fs::remove_all(dir_);
    Write(cache_ / "version.json", "old version");
    Write(cache_ / "a/one.qv", "old one");
    Write(staging_ / "a/one.qv", "new one");
    Write(staging_ / "b/two.qv", "new two");
    // Sealing comes after the files are written. It adds waiting-patch.txt, the mark without which
    // the folder is not moved.
    ASSERT_TRUE(StagedContent::Seal(staging_.string(), VersionInfo{0, 507, 2}));
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_ = fs::temp_directory_path() / ("staged-content-" + std::to_string(getpid()));
  // Built from dir_, which must stay declared before it, since members are initialised in
  // declaration order.
  fs::path cache_ = dir_ / "cache";
  fs::path staging_ = dir_ / "staging";
};

TEST_F(StagedContentMove, ASealedFolderMovesWholeWithTheVersionLastAndGoes) {
  EXPECT_TRUE(StagedContent::FinishWaitingPatch(staging_.string(), cache_.string()));
  EXPECT_EQ(Read(cache_ / "a/one.qv"), "new one");
  EXPECT_EQ(Read(cache_ / "b/two.qv"), "new two");
  EXPECT_NE(Read(cache_ / "version.json").find("\"resource\": 2"), std::string::npos);
  EXPECT_FALSE(fs::exists(cache_ / "waiting-patch.txt"));
  EXPECT_FALSE(fs::exists(staging_));
}

TEST_F(StagedContentMove, AMoveThatCannotFinishNeverBringsTheVersionAndGivesTheCacheUp) {
  // A folder where a file must go: the rename fails before the version's turn.
  fs::create_directories(cache_ / "b/two.qv/inside");
  StagedContent::Progress progress;
  // The move by itself reports the failure and leaves the old version file in place.
  EXPECT_FALSE(StagedContent::MoveIntoCache(staging_.string(), cache_.string(), progress));
  EXPECT_EQ(Read(cache_ / "version.json"), "old version");
  EXPECT_EQ(progress.failed, 1);

  // The same failure here also removes the cache's version file and the staging folder, so a
  // half-moved cache no longer claims a version.
  EXPECT_FALSE(StagedContent::FinishWaitingPatch(staging_.string(), cache_.string()));
  EXPECT_FALSE(fs::exists(cache_ / "version.json"));
  EXPECT_FALSE(fs::exists(staging_));
}

TEST_F(StagedContentMove, AnUnsealedFolderIsLeftAlone) {
  fs::remove(staging_ / "waiting-patch.txt");
  // Nothing waiting counts as success.
  EXPECT_TRUE(StagedContent::FinishWaitingPatch(staging_.string(), cache_.string()));
  EXPECT_EQ(Read(cache_ / "a/one.qv"), "old one");
  EXPECT_EQ(Read(cache_ / "version.json"), "old version");
}

}  // namespace
}  // namespace quillon
