/*
 * Packs three versions of a tiny game and publishes patches between them into a server folder,
 * using the pack tool's build and patch commands. The tests then read the published lists and
 * archives, and check that refused patches publish no version list. Later patches add to the
 * server folder left by earlier ones, so their order matters.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace quillon::pack {
namespace {

namespace fs = std::filesystem;

// Returns the exit code; the combined normal and error output replaces the content of `output`
// when a string is given.
int Command(const std::string& command, std::string* output = nullptr) {
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  std::string text;
  for (int c; (c = std::fgetc(pipe)) != EOF;) text += static_cast<char>(c);
  if (output) *output = text;
  return WEXITSTATUS(pclose(pipe));
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Keyed by relative path, so trees under different server folders can be compared directly.
std::map<std::string, std::string> Tree(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), folder).generic_string()] = Read(entry.path());
  return files;
}

/// Three versions of a small game, packed.
class PatchCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(dir_);
    // The versions differ only in the number that Main.lua prints, so a patch between two of them
    // has a script change to carry.
    for (int n = 1; n <= 3; ++n) {
      const fs::path source = dir_ / ("source" + std::to_string(n));
      Write(source / "game-config.cfg", R"({"enableHostHotUpdate": true})");
      Write(source / "scripts/Main.lua", "function Main() print('" + std::to_string(n) + "') end\n");
      // A build that fails here ends the setup and the test body is not run.
      ASSERT_EQ(Command(pack_ + " build " + source.string() + " " + Package(n).string()), 0);
    }
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Package(int n) const { return dir_ / ("package" + std::to_string(n)); }
  // `from` and `to` are version numbers from the setup, turned into package folders; `server` is
  // the folder that receives the published files.
  int Patch(int from, int to, const fs::path& server, const std::string& version,
            std::string* output = nullptr) {
    return Command(pack_ + " patch " + Package(from).string() + " " + Package(to).string() + " " +
                       server.string() + " --version " + version,
                   output);
  }

  std::string pack_ = QUILLON_PACK_PATH;
  fs::path dir_ = fs::temp_directory_path() / ("pack-patch-" + std::to_string(getpid()));
};

// The same two patches go to two server folders, which must end up identical in paths and bytes.
TEST_F(PatchCommand, PublishesArchiveFilesAndAVersionListNewestFirstReproducibly) {
  for (const char* server : {"a", "b"}) {
    ASSERT_EQ(Patch(1, 2, dir_ / server, "0.507.14779"), 0);
    ASSERT_EQ(Patch(2, 3, dir_ / server, "0.507.14780"), 0);
  }
  EXPECT_EQ(Tree(dir_ / "a"), Tree(dir_ / "b"));
  const fs::path root = dir_ / "a" / "linux" / "AssetBundles";
  const std::string list = Read(root / "version.txt");
  // A smaller offset means nearer the top, so 14780, published second, must stand before 14779.
  EXPECT_LT(list.find("\"v\": \"0.507.14780\""), list.find("\"v\": \"0.507.14779\""));
  EXPECT_TRUE(fs::is_regular_file(root / "0.507.14779.zip"));
  // The resource number is the third part of the version: 0.507.14780 gives 14780.
  EXPECT_NE(Read(root / "version.json").find("\"resource\": 14780"), std::string::npos);
  // The published file list is that of the newest target, package 3.
  EXPECT_EQ(Read(root / "files.txt"), Read(Package(3) / "AssetBundles" / "files.txt"));
  std::string listing;
  // Lists the archive's entries without extracting them; manifest.json must be among them and
  // version.json must not.
  ASSERT_EQ(Command("unzip -l " + (root / "0.507.14780.zip").string(), &listing), 0);
  EXPECT_NE(listing.find("manifest.json"), std::string::npos);
  EXPECT_EQ(listing.find("version.json"), std::string::npos);
}

// "1.2" has two parts where three are required, and the message names the expected form. Patching
// package 1 to itself finds no difference. Both attempts use one server folder, so the final check
// covers the two refusals together.
TEST_F(PatchCommand, RefusesABadVersionAndAPatchThatChangesNothing) {
  std::string output;
  EXPECT_EQ(Patch(1, 2, dir_ / "s", "1.2", &output), 1);
  EXPECT_NE(output.find("major.build.resource"), std::string::npos) << output;
  EXPECT_EQ(Patch(1, 1, dir_ / "s", "0.507.14779", &output), 1);
  EXPECT_NE(output.find("changes nothing"), std::string::npos) << output;
  EXPECT_FALSE(fs::exists(dir_ / "s" / "linux" / "AssetBundles" / "version.txt"));
}

}  // namespace
}  // namespace quillon::pack
