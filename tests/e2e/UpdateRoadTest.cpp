#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "support/NginxServer.h"

namespace {

namespace fs = std::filesystem;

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

Outcome Shell(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  Outcome outcome;
  std::array<char, 4096> buffer{};
  while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe))
    outcome.output.append(buffer.data(), read);
  const int status = pclose(pipe);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Games made from the minimal sample, one a version, updated from an nginx on loopback.
class UpdateRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(dir_);
    fs::create_directories(www_);
    server_ = std::make_unique<quillon::testing::NginxServer>(www_, dir_ / "nginx");
  }
  void TearDown() override {
    server_.reset();
    fs::remove_all(dir_);
  }

  /// Packs version `n` of the game: its Main prints a line naming it and quits, after `extra` runs.
  fs::path PackVersion(int n, const std::string& extra = "") {
    const fs::path source = dir_ / ("source" + std::to_string(n));
    fs::copy(fs::path(QUILLON_SAMPLES) / "minimal", source, fs::copy_options::recursive);
    Write(
        source / "game-config.cfg",
        R"({"enableHostHotUpdate": true, "servers": [{"name": "en", "channels": "zv_release", "patchURL": ")" +
            server_->Https() + "/moved/{1}/AssetBundles/{2}\"}]}");
    Write(source / "scripts" / "Main.lua", "function Main()\n" + extra + "  print('running content " +
                                               std::to_string(n) + "')\n  Engine.Application.Quit()\nend\n");
    const fs::path package = dir_ / ("package" + std::to_string(n));
    const Outcome packed =
        Shell(std::string(QUILLON_PACK) + " build " + source.string() + " " + package.string());
    EXPECT_EQ(packed.exitCode, 0) << packed.output;
    return package;
  }
  void Patch(const fs::path& from, const fs::path& to, const std::string& version) {
    const Outcome made = Shell(std::string(QUILLON_PACK) + " patch " + from.string() + " " + to.string() +
                               " " + www_.string() + " --version " + version);
    ASSERT_EQ(made.exitCode, 0) << made.output;
  }
  /// Rewrites a published archive in the older layout, a "files.txt" in place of the manifest, and its
  /// entry in the version list.
  void ToFileListLayout(const std::string& version) {
    const fs::path folder = www_ / "linux" / "AssetBundles";
    const std::string script = R"(
import hashlib, json, sys, zipfile
folder, version = sys.argv[1], sys.argv[2]
archive = folder + '/' + version + '.zip'
with zipfile.ZipFile(archive) as z:
    manifest = json.loads(z.read('manifest.json'))
    files = {e['name']: z.read(e['name']) for e in manifest['patches']}
listing = ''.join('%s\n%s\n%d\n' % (n, hashlib.md5(b).hexdigest(), len(b)) for n, b in sorted(files.items()))
with zipfile.ZipFile(archive, 'w') as z:
    z.writestr('files.txt', listing)
    for n, b in sorted(files.items()):
        z.writestr(n, b)
data = open(archive, 'rb').read()
versions = json.load(open(folder + '/version.txt'))
for entry in versions['patches']:
    if entry['v'] == version:
        entry['s'], entry['m'] = len(data), hashlib.md5(data).hexdigest()
json.dump(versions, open(folder + '/version.txt', 'w'))
)";
    Write(dir_ / "layout.py", script);
    const Outcome done =
        Shell("python3 " + (dir_ / "layout.py").string() + " " + folder.string() + " " + version);
    ASSERT_EQ(done.exitCode, 0) << done.output;
  }
  Outcome Play(const fs::path& package) {
    return Shell("SSL_CERT_FILE=" + server_->Authority() + " timeout 120 " + std::string(QUILLON_PLAYER) +
                 " " + package.string() + " --headless --frames 50000000 --data " + data_.string());
  }

  fs::path dir_ = fs::temp_directory_path() / ("e2e-update-" + std::to_string(getpid()));
  fs::path www_ = dir_ / "www";
  fs::path data_ = dir_ / "data";
  std::unique_ptr<quillon::testing::NginxServer> server_;
};

TEST_F(UpdateRoad, TwoArchiveLayoutsThenScatteredFilesThenARepairEachBootTheNewestContent) {
  const fs::path v1 = PackVersion(1);
  const fs::path v2 = PackVersion(2);
  // Content 3 switches the next updates to single files from the plain-HTTP side of the server.
  const fs::path v3 = PackVersion(3,
                                  "  local config = Quillon.GameConfig.engineConfig\n"
                                  "  config:SetBool('enableLocalResourceServer', true)\n"
                                  "  config:SetString('localResourceServer', '127.0.0.1:" +
                                      std::to_string(server_->HttpPort()) + "')\n  config:Save()\n");
  const fs::path v4 = PackVersion(4);
  Patch(v1, v2, "0.507.14779");
  Patch(v2, v3, "0.507.14780");
  ToFileListLayout("0.507.14780");

  // Both archives come through the redirect over HTTPS, oldest first, and one reboot starts content 3.
  const Outcome first = Play(v1);
  EXPECT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(first.Count("[updater]Unzip patch: "), 2) << first.output;
  EXPECT_TRUE(first.Says("running content 3")) << first.output;
  EXPECT_FALSE(first.Says("running content 1"));
  EXPECT_FALSE(first.Says("running content 2"));
  EXPECT_NE(server_->AccessLog().find("\"GET /moved/linux/AssetBundles/0.507.14779.zip HTTP/1.1\" 302"),
            std::string::npos);
  EXPECT_NE(Read(data_ / "AssetBundles" / "version.json").find("\"resource\": 14780"), std::string::npos);
  EXPECT_FALSE(fs::exists(data_ / "_updating"));

  Patch(v3, v4, "0.507.14781");
  const Outcome scattered = Play(v1);
  EXPECT_TRUE(scattered.Says("[updater]RunStage: StageDownloadPatchScattered")) << scattered.output;
  EXPECT_TRUE(scattered.Says("running content 4")) << scattered.output;
  EXPECT_FALSE(scattered.Says("running content 3"));

  const Outcome again = Play(v1);
  EXPECT_TRUE(again.Says("New version state: NoChange")) << again.output;
  EXPECT_TRUE(again.Says("running content 4"));
  EXPECT_FALSE(again.Says("[updater]Apply patch finished."));

  // One flipped byte of a cached file: validation wipes the cache, and the update brings content 4 back.
  fs::path victim;
  for (const auto& entry : fs::recursive_directory_iterator(data_ / "AssetBundles"))
    if (entry.is_regular_file() && entry.path().extension() == ".qv") victim = entry.path();
  ASSERT_FALSE(victim.empty());
  std::string bytes = Read(victim);
  bytes[bytes.size() / 2] ^= 0x5a;
  Write(victim, bytes);
  const Outcome repaired = Play(v1);
  EXPECT_TRUE(repaired.Says("hash doesn't match")) << repaired.output;
  EXPECT_TRUE(repaired.Says("running content 4")) << repaired.output;
  EXPECT_FALSE(repaired.Says("running content 1"));
}

}  // namespace

namespace {

/// A sample of the kill sweep (`./dev sweep` tries every call): one kill and one full disk a scenario.
TEST(UpdateKillSweep, ASampleOfKillsAndFullDisksLeavesWhollyOldOrNewContentAndEndsCurrent) {
  const std::string command = "python3 " + std::string(QUILLON_SOURCE) + "/tools/kill_sweep.py --player " +
                              QUILLON_PLAYER + " --pack " + QUILLON_PACK + " --sample-dir " +
                              QUILLON_SAMPLES + "/minimal --points 1";
  const Outcome sweep = Shell(command);
  EXPECT_EQ(sweep.exitCode, 0) << sweep.output;
  EXPECT_TRUE(sweep.Says(", 0 violations")) << sweep.output;
}

}  // namespace
