/*
 * Runs the pack tool's build command on a small source tree and inspects the package it writes.
 * The fixture writes a valid tree, the tests build it through a shell, and the results are checked
 * with md5sum and with the client's own archive reader. One test breaks the tree in several ways
 * and expects the build to name the culprit.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "platform/corvane/KeyedArchive.h"
#include "platform/corvane/LuaScripts.h"
#include "platform/corvane/ServiceKeys.h"

namespace quillon::pack {
namespace {

namespace fs = std::filesystem;

// The exit code stays -1 until the command has finished.
struct ShellRun {
  std::string output;
  int exitCode = -1;
};

// Error output is merged into the text, so tests can search the tool's messages. The pipe is read
// to its end before pclose, so a command with much output cannot block on a full pipe.
ShellRun Shell(const std::string& command) {
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  ShellRun run;
  // The character is held as an int, so that EOF stays distinct from the byte 0xFF.
  for (int c; (c = std::fgetc(pipe)) != EOF;) run.output += static_cast<char>(c);
  run.exitCode = WEXITSTATUS(pclose(pipe));
  return run;
}

// A file that cannot be opened reads as empty, so comparing with nonempty content also proves that
// the file exists.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces a file that is already there, which the refusal cases use to spoil the valid tree.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

/// Every file below a folder with its bytes, by relative path.
std::map<std::string, std::string> Tree(const fs::path& folder) {
  // The map orders files by path, so two trees compare equal whatever order the folders are walked
  // in.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Folders themselves are not recorded, so an empty one makes no difference.
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), folder).generic_string()] = Read(entry.path());
  }
  return files;
}

class BuildCommand : public ::testing::Test {
 protected:
  // Starts by removing the whole folder, packages included, so a test may call this again to get
  // back to a valid tree.
  void SetUp() override {
    fs::remove_all(dir_);
    Write(source_ / "game-config.cfg", R"({"enableHostHotUpdate": false})");
    Write(source_ / "scripts/Main.lua", "function Main() print('hi') end\n");
    Write(source_ / "scripts/ui/menu.lua", "return {}\n");
    Write(source_ / "locale/enus/dictionary/launch.txt", "host.hint=Hint\n");
    Write(source_ / "bundles/layout/launch.bundle/CanvasRoot.prefab", R"({"objects": []})");
    // Makes the icons bundle depend on the layout bundle; the manifest check and the cycle case
    // both build on this link.
    Write(source_ / "bundles/ui/icons.bundle/depends.txt", "layout/launch.bundle\n");
    Write(source_ / "bundles/ui/icons.bundle/star.txt", "*");
    Write(source_ / "enviroment/weather/dawn.json", R"({"totalTime": 60, "nodes": []})");
    Write(source_ / "xml/enviroment.xml", "<enviroment/>");
    // The capital letter is deliberate input: the package must store this file under the
    // lower-case path.
    Write(source_ / "sceneeffect/Meadow.cfg", R"({"effects": {}})");
    Write(source_ / "data/settings/meadow.json", "{}");
    Write(source_ / "video/Intro.MP4", "frames");
  }
  void TearDown() override { fs::remove_all(dir_); }

  ShellRun Build(const fs::path& package) {
    return Shell(std::string(QUILLON_PACK_PATH) + " build " + source_.string() + " " + package.string());
  }

  /// The storage name the client maps a logical path to, computed with md5sum as an outside oracle.
  static std::string StorageName(const std::string& logicalPath) {
    // printf adds no newline, which would change the digest. md5sum prints 32 hex digits before
    // the file name, so the first 32 characters are the digest. One beginning with 3f gives a name
    // of the form 3f/3f... ending in .qv.
    const std::string digest = Shell("printf '%s' '" + logicalPath + "' | md5sum").output.substr(0, 32);
    return digest.substr(0, 2) + "/" + digest + ".qv";
  }

  // The process id keeps test processes running at the same time out of each other's folders.
  fs::path dir_ = fs::temp_directory_path() / ("pack-build-" + std::to_string(getpid()));
  // Must stay after `dir_`, from which it is initialised.
  fs::path source_ = dir_ / "source";
};

// Two builds of one source must match in paths and bytes, and the list must agree with the files
// on disk.
TEST_F(BuildCommand, PacksTheSameBytesEveryTimeWithAFileListThatMd5sumConfirms) {
  ASSERT_EQ(Build(dir_ / "a").exitCode, 0);
  ASSERT_EQ(Build(dir_ / "b").exitCode, 0);
  EXPECT_EQ(Tree(dir_ / "a"), Tree(dir_ / "b"));

  const fs::path content = dir_ / "a" / "AssetBundles";
  const std::string list = Read(content / "files.txt");
  // Three lines a file: the stored name, its MD5 and its size; the list leaves itself out.
  std::istringstream lines(list);
  int listed = 0;
  // A record counts only when its three lines can be read, so a cut-off last record ends the loop
  // uncounted.
  for (std::string name, md5, size;
       std::getline(lines, name) && std::getline(lines, md5) && std::getline(lines, size); ++listed) {
    EXPECT_EQ(Shell("md5sum " + (content / name).string()).output.substr(0, 32), md5) << name;
    EXPECT_EQ(std::to_string(fs::file_size(content / name)), size) << name;
  }
  // The one extra file is files.txt itself; any other file missing from the list would break the
  // equality.
  EXPECT_EQ(listed + 1, static_cast<int>(Tree(content).size()));
  EXPECT_TRUE(fs::is_regular_file(dir_ / "a" / "scenes" / "Entry.json"));
}

// Archives are found by the hash of their logical path, while the entries inside keep readable
// names.
TEST_F(BuildCommand, StoresEachFileWhereTheClientLooksAndSealsItsArchives) {
  ASSERT_EQ(Build(dir_ / "p").exitCode, 0);
  const fs::path content = dir_ / "p" / "AssetBundles";
  EXPECT_TRUE(fs::is_regular_file(content / "version.json"));

  const auto key = corvane::ServiceKeys::ArchiveKey();
  auto config =
      corvane::KeyedArchive::OpenFile((content / StorageName("game-config.cfg")).string(), "CVM", key);
  ASSERT_TRUE(config);
  auto text = config->Find("game-config.cfg");
  ASSERT_TRUE(text);
  EXPECT_EQ(std::string(text->begin(), text->end()), R"({"enableHostHotUpdate": false})");

  auto deps = corvane::KeyedArchive::OpenFile((content / StorageName("deps.json")).string(), "CVM", key);
  ASSERT_TRUE(deps);
  const auto listed = deps->Find("deps.json");
  ASSERT_TRUE(listed);
  const std::string manifest(listed->begin(), listed->end());
  const std::string launch = StorageName("layout/launch.bundle");
  // The asset path drops the ".bundle" suffix of its folder: bundles/ui/icons.bundle/star.txt
  // becomes ui/icons/star.txt. The bundle's name is hashed with the suffix kept.
  EXPECT_NE(
      manifest.find("\"path\": \"ui/icons/star.txt\", \"bundleName\": \"" + StorageName("ui/icons.bundle")),
      std::string::npos)
      << manifest;
  // The dependency written in depends.txt as a logical path appears here under its storage name.
  EXPECT_NE(manifest.find("\"dependencies\": [\"" + launch + "\"]"), std::string::npos) << manifest;
  EXPECT_TRUE(fs::is_regular_file(content / launch));

  // Scripts share one archive, opened with its own constant instead of "CVM" and not with the
  // archive key. Entries are named relative to the scripts folder.
  auto scripts = corvane::KeyedArchive::OpenFile((content / StorageName("scripts/scripts.dat")).string(),
                                                 corvane::kScriptArchiveText, {});
  ASSERT_TRUE(scripts);
  EXPECT_TRUE(scripts->Find("Main.lua"));
  EXPECT_TRUE(scripts->Find("ui/menu.lua"));
  // The enus folder becomes one archive, with entries named relative to that folder.
  auto locale =
      corvane::KeyedArchive::OpenFile((content / StorageName("locale/enus.dat")).string(), "CVM", key);
  ASSERT_TRUE(locale && locale->Find("dictionary/launch.txt"));

  // The environment's process files and look tables are read by path as they are, not from archives.
  EXPECT_EQ(Read(content / StorageName("enviroment/weather/dawn.json")), R"({"totalTime": 60, "nodes": []})");
  EXPECT_EQ(Read(content / StorageName("xml/enviroment.xml")), "<enviroment/>");
  // The source file is Meadow.cfg; a different case gives a different MD5, so finding it here
  // proves the path was lower-cased before hashing.
  EXPECT_EQ(Read(content / StorageName("sceneeffect/meadow.cfg")), R"({"effects": {}})");
  EXPECT_EQ(Read(content / StorageName("data/settings/meadow.json")), "{}");
  // Videos are copied out of the package by their plain path, which the player lower-cases.
  EXPECT_EQ(Read(content / "video/intro.mp4"), "frames");
}

TEST_F(BuildCommand, RefusesWhatTheClientCouldNotLoadNamingTheFile) {
  // `what` labels a failure, `spoil` damages the valid source tree, and `says` is text the tool
  // must print.
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> spoil;
    std::string says;
  };
  const Case cases[] = {
      {"a Lua syntax error", [](const fs::path& s) { Write(s / "scripts/ui/menu.lua", "return {\n"); },
       "scripts/ui/menu.lua:2:"},
      {"a dependency cycle",
       [](const fs::path& s) { Write(s / "bundles/layout/launch.bundle/depends.txt", "ui/icons.bundle"); },
       "dependency cycle: bundles/layout/launch.bundle -> bundles/ui/icons.bundle -> "
       "bundles/layout/launch.bundle"},
      {"two assets of one file name in a bundle",
       [](const fs::path& s) { Write(s / "bundles/ui/icons.bundle/more/Star.txt", "*"); },
       "duplicate asset name star.txt in bundles/ui/icons.bundle"},
      {"an unknown dependency",
       [](const fs::path& s) { Write(s / "bundles/ui/icons.bundle/depends.txt", "ui/gone.bundle"); },
       "bundles/ui/icons.bundle/depends.txt names the unknown bundle ui/gone.bundle"},
      {"no Main.lua", [](const fs::path& s) { fs::remove(s / "scripts/Main.lua"); }, "no scripts/Main.lua"},
  };
  for (const Case& c : cases) {
    // Restores the valid tree and removes the previous output, so each case has a single fault.
    SetUp();
    c.spoil(source_);
    const ShellRun run = Build(dir_ / "out");
    EXPECT_EQ(run.exitCode, 1) << c.what;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.what << ": " << run.output;
    // A refused build must not leave a content folder behind.
    EXPECT_FALSE(fs::exists(dir_ / "out" / "AssetBundles")) << c.what;
  }
}

}  // namespace
}  // namespace quillon::pack
