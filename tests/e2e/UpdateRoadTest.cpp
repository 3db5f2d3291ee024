#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <string>

#include "e2e/Shell.h"
#include "support/NginxServer.h"
#include "support/PythonPeer.h"

namespace {

namespace fs = std::filesystem;

using quillon::testing::Outcome;
using quillon::testing::Shell;
using quillon::testing::ShellUntil;
using quillon::testing::Write;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// A small disk of its own mounted over a folder, seen by this thread and the players it starts: the mount
/// lives in a mount namespace of the thread's own, so nothing of it reaches the machine's.
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& folder) : folder_(folder) {
    mounted_ = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64m") == 0;
  }
  ~SmallDisk() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted_; }
  uint64_t Free() const {
    struct statvfs disk {};
    return statvfs(folder_.c_str(), &disk) == 0 ? uint64_t{disk.f_bavail} * disk.f_frsize : 0;
  }
  /// Fills the disk with one file until `bytes` stay free.
  void LeaveFree(uint64_t bytes) { Write(folder_ / "filler", std::string(Free() - bytes, 'f')); }
  void Unfill() { fs::remove(folder_ / "filler"); }

 private:
  fs::path folder_;
  bool mounted_ = false;
};

/// Every file below a folder with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = Read(entry.path());
  return files;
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

  /// Packs version `n` of the game: its Main prints a line naming it and quits, after `extra` runs; `files`
  /// adds source files by path.
  fs::path PackVersion(int n, const std::string& extra = "",
                       const std::map<std::string, std::string>& files = {}) {
    const fs::path source = dir_ / ("source" + std::to_string(n));
    fs::copy(fs::path(QUILLON_SAMPLES) / "minimal", source, fs::copy_options::recursive);
    for (const auto& [name, text] : files) Write(source / name, text);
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
    return ShellUntil("SSL_CERT_FILE=" + server_->Authority() + " " + std::string(QUILLON_PLAYER) + " " +
                          package.string() + " --headless --frames 50000000 --data " + data_.string(),
                      "");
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

/// The disk fills while the update seals its staged content: the box that asks for room shows, nothing
/// reboots, the cache is as it was, and the next start, with room, finishes the update.
TEST_F(UpdateRoad, AFullDiskAtTheSealAsksForRoomAndALaterStartWithRoomFinishesTheUpdate) {
  const fs::path v1 = PackVersion(1);
  // Content 2 brings a large file, so that the download's own check for room, which wants 10 MB beyond the
  // archive, passes on a disk that the unpacked file then fills.
  std::mt19937 random(7);
  std::string large(12 << 20, '0');
  for (char& c : large) c = "0123456789abcdef"[random() & 15];
  const fs::path v2 = PackVersion(2, "", {{"bundles/large/filler.bundle/filler.txt", large}});
  ASSERT_TRUE(Play(v1).Says("running content 1"));
  Patch(v1, v2, "0.507.14779");
  const fs::path archive = www_ / "linux" / "AssetBundles" / "0.507.14779.zip";
  ASSERT_TRUE(fs::is_regular_file(archive));

  const fs::path state = dir_ / "state";
  fs::rename(data_, state);
  fs::create_directories(data_);
  SmallDisk disk(data_);
  if (!disk.Mounted()) GTEST_SKIP() << "no small disk can be mounted here";
  fs::copy(state, data_, fs::copy_options::recursive);
  // The log grows all the time; it goes elsewhere, so that the disk holds only what the update writes.
  fs::remove_all(data_ / "logs");
  fs::create_directories(dir_ / "logs");
  fs::create_directory_symlink(dir_ / "logs", data_ / "logs");
  // The room the unpacking needs at its peak, in pages: the archive, its files, and the larger of its
  // manifest and the file list written after the manifest went. Sealing needs one page more.
  const Outcome room = Shell(
      "python3 -c \"import os, sys, zipfile\n"
      "pages = lambda n: (n + 4095) // 4096\n"
      "entries = zipfile.ZipFile(sys.argv[1]).infolist()\n"
      "manifest = [e.file_size for e in entries if e.filename == 'manifest.json'][0]\n"
      "files = sum(pages(e.file_size) for e in entries if e.filename != 'manifest.json')\n"
      "print(pages(os.path.getsize(sys.argv[1])) + files + "
      "max(pages(manifest), pages(os.path.getsize(sys.argv[2]))))\" " +
      archive.string() + " " + (www_ / "linux" / "AssetBundles" / "files.txt").string());
  ASSERT_EQ(room.exitCode, 0) << room.output;
  const uint64_t roomBytes = std::stoull(room.output) * 4096;
  ASSERT_GT(disk.Free(), roomBytes);
  disk.LeaveFree(roomBytes);
  ASSERT_EQ(disk.Free(), roomBytes);
  const auto cached = Files(data_ / "AssetBundles");

  const Outcome full = ShellUntil("SSL_CERT_FILE=" + server_->Authority() + " " + QUILLON_PLAYER + " " +
                                      v1.string() + " --headless --frames 50000000 --data " + data_.string(),
                                  "MessageBox: ");
  EXPECT_TRUE(full.Says("[updater]RunStage: StageApplyPatch")) << full.output;
  EXPECT_TRUE(full.Says("[updater]Failed to seal the staged content")) << full.output;
  EXPECT_TRUE(full.Says("MessageBox: ui.query_download_resource_not_enough_disk")) << full.output;
  EXPECT_FALSE(full.Says("Reboot: Switch to Entry scene")) << full.output;
  EXPECT_FALSE(full.Says("running content"));
  EXPECT_EQ(Files(data_ / "AssetBundles"), cached);
  EXPECT_FALSE(fs::exists(data_ / "_updating" / "waiting-patch.txt"));

  disk.Unfill();
  const Outcome roomy = Play(v1);
  EXPECT_TRUE(roomy.Says("running content 2")) << roomy.output;
  EXPECT_EQ(roomy.Count("Reboot: Switch to Entry scene"), 1) << roomy.output;
  EXPECT_NE(Read(data_ / "AssetBundles" / "version.json").find("\"resource\": 14779"), std::string::npos);
}

TEST_F(UpdateRoad, AScriptsBackgroundCheckOnlyReportsAndALaterRunSaysItFinished) {
  const fs::path list = www_ / "linux" / "AssetBundles" / "version.txt";
  const auto listing = [](const std::string& version) {
    return "{\"version\": \"" + version + "\", \"patches\": [{\"v\": \"" + version +
           "\", \"s\": 1, \"m\": \"\"}]}";
  };
  Write(list, listing("0.507.14778"));
  // Booted, the script publishes a newer version and asks for a background check, then republishes the
  // current one and runs the update in the foreground.
  const fs::path package = PackVersion(1, "  local list, newer, current = '" + list.string() + "', '" +
                                              listing("0.507.14779") + "', '" + listing("0.507.14778") +
                                              "'\n"
                                              R"(  local updater = Quillon.HotUpdater.instance
  Quillon.EventDispatcher.SetLuaDispatcher(function(name, state)
    print('event ' .. name .. ' ' .. tostring(state) .. ' background ' .. tostring(updater.isBackground))
    if name == 'updater.versionCheckFinish' then
      print('running ' .. tostring(updater.isRunning))
      Quillon.FileTool.WriteAllTextSafe(list, current)
      updater:start(false)
    elseif name == 'updater.finish' then
      Engine.Application.Quit()
    end
  end)
  print('started content')
  Quillon.FileTool.WriteAllTextSafe(list, newer)
  updater:start(true)
  do return end
)");
  const Outcome run = Play(package);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.Count("started content"), 1) << run.output;
  EXPECT_TRUE(run.Says("event updater.versionCheckFinish 1 background true")) << run.output;
  EXPECT_TRUE(run.Says("running false")) << run.output;
  EXPECT_TRUE(run.Says("event updater.finish nil background false")) << run.output;
  EXPECT_FALSE(run.Says("RunStage: StageDownloadPatch")) << run.output;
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

/// The sweep's watch over one traced run, with a stand-in player that never ends: at the time-out it goes
/// with its tracer, and when it shows a message box it goes at once; neither is left running.
TEST(UpdateKillSweep, ATracedRunEndsWithItsPlayerAtTheTimeOutOrAtAMessageBox) {
  const fs::path work = fs::temp_directory_path() / ("e2e-sweep-watch-" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  Write(work / "watch.py", R"(
import os, sys, time, types
sys.path.insert(0, sys.argv[1])
import kill_sweep
work = sys.argv[2]
player = os.path.join(work, 'player.sh')
with open(player, 'w') as f:
    f.write('#!/bin/sh\necho $$ >> %s/pids\n' % work)
    f.write('[ -n "$BOX" ] && echo "MessageBox: ui.error"\nexec sleep 600\n')
os.chmod(player, 0o755)

def alive(pid):
    try:
        state = open('/proc/%d/stat' % pid).read().rsplit(')', 1)[1].split()[0]
    except OSError:
        return False
    return state != 'Z'

for box in ('', '1'):
    os.environ['BOX'] = box
    sweep = kill_sweep.Sweep(types.SimpleNamespace(player=player, work=work, timeout=3))
    sweep.package1 = 'game'
    code, output = sweep.traced(work, os.path.join(work, 'trace'))
    pid = int(open(os.path.join(work, 'pids')).read().split()[-1])
    print('%s: timed out %s, left running %s'
          % ('box' if box else 'silent', '(timed out)' in output, alive(pid)))
)");
  const Outcome watched =
      Shell("python3 " + (work / "watch.py").string() + " " + QUILLON_SOURCE + "/tools " + work.string());
  EXPECT_TRUE(watched.Says("silent: timed out True, left running False")) << watched.output;
  EXPECT_TRUE(watched.Says("box: timed out False, left running False")) << watched.output;
  fs::remove_all(work);
}

}  // namespace

namespace {

struct BadServerCase {
  const char* name;
  /// The content server URL templates, with PORT for the peer's port.
  const char* urls;
  const char* logged;
  const char* box;  ///< the box's text, or null when the game starts with what it has
};

/// Names a case by its name in test listings.
void PrintTo(const BadServerCase& bad, std::ostream* out) { *out << bad.name; }

/// A server that misbehaves, one way a case; the content and the folders beside it stay as they were.
class BadServer : public ::testing::TestWithParam<BadServerCase> {
 protected:
  static void SetUpTestSuite() {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (int n : {1, 2}) {
      const fs::path source = dir_ / ("source" + std::to_string(n));
      fs::copy(fs::path(QUILLON_SAMPLES) / "minimal", source, fs::copy_options::recursive);
      Write(source / "scripts" / "Main.lua", "function Main()\n  print('running content " +
                                                 std::to_string(n) +
                                                 "')\n  Engine.Application.Quit()\nend\n");
      Write(source / "game-config.cfg", R"({"enableHostHotUpdate": true})");
      Shell(std::string(QUILLON_PACK) + " build " + source.string() + " " +
            (dir_ / ("package" + std::to_string(n))).string());
    }
    Shell(std::string(QUILLON_PACK) + " patch " + (dir_ / "package1").string() + " " +
          (dir_ / "package2").string() + " " + (dir_ / "www").string() + " --version 0.507.14779");
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  static inline fs::path dir_ = fs::temp_directory_path() / ("e2e-bad-server-" + std::to_string(getpid()));
};

TEST_P(BadServer, GivesItsBoxOrErrorAndLeavesContentAndCanaryAlone) {
  const BadServerCase& bad = GetParam();
  quillon::testing::PythonPeer peer("update_peer.py", {(dir_ / "www").string()});
  const fs::path game = dir_ / bad.name;
  fs::create_directories(game);
  fs::copy(dir_ / "source1", game / "source", fs::copy_options::recursive);
  const std::string urls = std::regex_replace(bad.urls, std::regex("PORT"), std::to_string(peer.Port()));
  Write(
      game / "source" / "game-config.cfg",
      R"({"enableHostHotUpdate": true, "servers": [{"name": "en", "channels": "zv_release", "patchURL": ")" +
          urls + "\"}]}");
  ASSERT_EQ(Shell(std::string(QUILLON_PACK) + " build " + (game / "source").string() + " " +
                  (game / "package").string())
                .exitCode,
            0);
  Write(game / "canary" / "keep", "canary");
  Write(game / "data" / "canary" / "keep", "canary");
  // A box waits for the user for ever: the run ends when it comes up.
  const Outcome run = ShellUntil(std::string(QUILLON_PLAYER) + " " + (game / "package").string() +
                                     " --headless --frames 600000 --data " + (game / "data").string(),
                                 bad.box ? "MessageBox: " : "");
  EXPECT_TRUE(run.Says(bad.logged)) << run.output;
  if (bad.box) {
    EXPECT_TRUE(run.Says(std::string("MessageBox: ") + bad.box)) << run.output;
    EXPECT_FALSE(run.Says("running content"));
  } else {
    EXPECT_TRUE(run.Says("running content 1")) << run.output;
  }
  EXPECT_NE(Read(game / "data" / "AssetBundles" / "version.json").find("\"resource\": 14778"),
            std::string::npos);
  EXPECT_EQ(Read(game / "canary" / "keep"), "canary");
  EXPECT_EQ(Read(game / "data" / "canary" / "keep"), "canary");
  for (const fs::path& canary : {game / "canary", game / "data" / "canary"})
    EXPECT_EQ(std::distance(fs::directory_iterator(canary), fs::directory_iterator()), 1) << canary;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadServer,
    ::testing::Values(
        BadServerCase{"cut", "http://127.0.0.1:PORT/cut/{1}/AssetBundles/{2}",
                      "[updater]Failed to download file: ", "ui.query_download_again"},
        BadServerCase{"badmd5", "http://127.0.0.1:PORT/badmd5/{1}/AssetBundles/{2}",
                      "[updater]File md5 error: ", "ui.query_download_again"},
        BadServerCase{"empty", "http://127.0.0.1:PORT/empty/{1}/AssetBundles/{2}",
                      "New version state: NoChange", nullptr},
        BadServerCase{"notfound", "http://127.0.0.1:PORT/missing/{1}/x/{2}", "Skip version check", nullptr},
        BadServerCase{"evilversion", "http://127.0.0.1:PORT/evilversion/{1}/AssetBundles/{2}",
                      "unusable version", nullptr},
        BadServerCase{"evilmanifest", "http://127.0.0.1:PORT/evilmanifest/{1}/AssetBundles/{2}",
                      "Invalid patch entry name: ../../canary/owned", "ui.failed_to_unzip_patch_file"},
        BadServerCase{"evillist", "http://127.0.0.1:PORT/evillist/{1}/AssetBundles/{2}",
                      "Invalid patch entry name: ../canary/owned", "ui.failed_to_unzip_patch_file"},
        BadServerCase{"evilzip", "http://127.0.0.1:PORT/evilzip/{1}/AssetBundles/{2}",
                      "[updater]Failed to unzip patch", "ui.failed_to_unzip_patch_file"}),
    [](const ::testing::TestParamInfo<BadServerCase>& info) { return std::string(info.param.name); });

/// The box after a failed unpack offers a retry and a repair. A click on its cancel button, or on its close
/// button, takes the repair: the cache goes and the game starts again. Each sample's own box offers both.
TEST_F(BadServer, TheUnpackFailureBoxTakesTheRepairRoad) {
  struct Road {
    const char* sample;
    const char* button;
    int x, y;  ///< the button's centre on the 1280 x 720 screen, from the bottom left
  };
  for (const Road& road : {Road{"minimal", "cancel", 770, 265}, Road{"meadow", "closeButton", 920, 480}}) {
    SCOPED_TRACE(road.sample);
    quillon::testing::PythonPeer peer("update_peer.py", {(dir_ / "www").string()});
    const fs::path game = dir_ / (std::string("repair-") + road.sample);
    fs::create_directories(game);
    fs::copy(dir_ / "source1", game / "source", fs::copy_options::recursive);
    const fs::path layout = fs::path("bundles") / "layout" / "launch.bundle";
    for (const char* name : {"CanvasRoot.prefab", "MessageBoxOKCancel.prefab"}) {
      fs::copy_file(fs::path(QUILLON_SAMPLES) / road.sample / layout / name, game / "source" / layout / name,
                    fs::copy_options::overwrite_existing);
    }
    Write(
        game / "source" / "game-config.cfg",
        R"({"enableHostHotUpdate": true, "servers": [{"name": "en", "channels": "zv_release", "patchURL": "http://127.0.0.1:)" +
            std::to_string(peer.Port()) + "/evilzip/{1}/AssetBundles/{2}\"}]}");
    ASSERT_EQ(Shell(std::string(QUILLON_PACK) + " build " + (game / "source").string() + " " +
                    (game / "package").string())
                  .exitCode,
              0);
    // A click on the button every few frames: a box that is up takes it; when none is, it lands on nothing.
    std::string clicks;
    for (int frame = 20; frame < 200000; frame += 20)
      clicks +=
          std::to_string(frame) + " click " + std::to_string(road.x) + " " + std::to_string(road.y) + "\n";
    Write(game / "clicks.input", clicks);
    // Ends at the box of the started-again game.
    const Outcome run =
        ShellUntil(std::string(QUILLON_PLAYER) + " " + (game / "package").string() +
                       " --headless --frames 200000 --input " + (game / "clicks.input").string() +
                       " --data " + (game / "data").string(),
                   "MessageBox: ui.failed_to_unzip_patch_file", 2);
    const size_t box = run.output.find("MessageBox: ui.failed_to_unzip_patch_file");
    ASSERT_NE(box, std::string::npos) << run.output;
    const size_t repair = run.output.find("[updater]Repair application", box);
    ASSERT_NE(repair, std::string::npos) << "the " << road.button << " button is not there\n" << run.output;
    const size_t deleted = run.output.find("[updater]Delete cache path:", repair);
    const size_t reboot = run.output.find("Reboot: Switch to Entry scene", repair);
    ASSERT_NE(deleted, std::string::npos) << run.output;
    ASSERT_NE(reboot, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("MessageBox: ui.failed_to_unzip_patch_file", reboot), std::string::npos)
        << "the started-again game checks for the update again\n"
        << run.output;
  }
}

/// Single-file updates from a list that names a path outside the staging folder: the retry box, nothing
/// written.
TEST_F(BadServer, AScatteredListNamingAPathOutsideIsRefused) {
  quillon::testing::PythonPeer peer("update_peer.py", {(dir_ / "www").string()});
  const fs::path game = dir_ / "scatter";
  fs::create_directories(game);
  fs::copy(dir_ / "source1", game / "source", fs::copy_options::recursive);
  Write(game / "source" / "scripts" / "Main.lua",
        "function Main()\n  local config = Quillon.GameConfig.engineConfig\n"
        "  config:SetBool('enableLocalResourceServer', true)\n"
        "  config:SetString('localResourceServer', '127.0.0.1:" +
            std::to_string(peer.Port()) +
            "/evilscatter')\n  config:Save()\n  print('running content 1')\n  "
            "Engine.Application.Quit()\nend\n");
  Shell(std::string(QUILLON_PACK) + " build " + (game / "source").string() + " " +
        (game / "package").string());
  const std::string play = std::string(QUILLON_PLAYER) + " " + (game / "package").string() +
                           " --headless --frames 600000 --data " + (game / "data").string();
  ASSERT_TRUE(ShellUntil(play, "").Says("running content 1"));
  Write(game / "canary" / "keep", "canary");
  const Outcome run = ShellUntil(play, "MessageBox: ");
  EXPECT_TRUE(run.Says("names an unusable path: ../canary/owned")) << run.output;
  EXPECT_TRUE(run.Says("MessageBox: ui.failed_connect_resource_server")) << run.output;
  EXPECT_NE(Read(game / "data" / "AssetBundles" / "version.json").find("\"resource\": 14778"),
            std::string::npos);
  EXPECT_EQ(std::distance(fs::directory_iterator(game / "canary"), fs::directory_iterator()), 1);
}

/// A run stopped while its archive is on the way is over: the run asked for next downloads it afresh and
/// applies it, instead of waiting for the stopped one's download.
TEST_F(BadServer, ARunStoppedMidDownloadLeavesTheNextRunFreeToUpdate) {
  const fs::path game = dir_ / "restart";
  fs::create_directories(game);
  fs::copy(dir_ / "www", game / "www", fs::copy_options::recursive);
  const fs::path list = game / "www" / "linux" / "AssetBundles" / "version.txt";
  fs::rename(list, list.string() + ".next");
  Write(list, R"({"version": "0.507.14778", "patches": [{"v": "0.507.14778", "s": 0, "m": ""}]})");
  quillon::testing::PythonPeer peer("update_peer.py", {(game / "www").string()});
  const std::string server = "http://127.0.0.1:" + std::to_string(peer.Port());
  fs::copy(dir_ / "source1", game / "source", fs::copy_options::recursive);
  Write(
      game / "source" / "game-config.cfg",
      R"({"enableHostHotUpdate": true, "servers": [{"name": "en", "channels": "zv_release", "patchURL": ")" +
          server + "/stall/{1}/AssetBundles/{2}\"}]}");
  // Booted on content 1, the script publishes content 2 and runs the update; a second later, with the
  // archive half way, it stops the run and runs the update again, and a second after that it lets the
  // server go on.
  Write(game / "source" / "scripts" / "Main.lua", "local list, release, probe = '" + list.string() + "', '" +
                                                      (game / "www" / "release").string() + "', '" + server +
                                                      "/delay/linux/AssetBundles/version.txt'\n" + R"(
function Main()
  print('running content 1')
  local updater = Quillon.HotUpdater.instance
  Quillon.FileTool.CopyFileSafe(list .. '.next', list)
  updater:start(false)
  local downloader = Quillon.HttpDownloader.Instance
  downloader:DownloadFile(probe, function()
    print('stopping with ' .. updater.fileDownloader.runningTaskCount .. ' running')
    updater:stop()
    updater:start(false)
    downloader:DownloadFile(probe, function() Quillon.FileTool.WriteAllTextSafe(release, '') end, nil)
  end, nil)
end
)");
  ASSERT_EQ(Shell(std::string(QUILLON_PACK) + " build " + (game / "source").string() + " " +
                  (game / "package").string())
                .exitCode,
            0);
  const Outcome run = ShellUntil(std::string(QUILLON_PLAYER) + " " + (game / "package").string() +
                                     " --headless --frames 50000000 --data " + (game / "data").string(),
                                 "");
  EXPECT_TRUE(run.Says("stopping with 1 running")) << run.output;
  EXPECT_TRUE(run.Says("running content 2")) << run.output;
}

/// An archive whose entry inflates far past the size its manifest gives, and one whose rightly sized large
/// entry meets a full disk (a file-size limit stands in for it), each served with the MD5 and size the
/// version list names: the unzip fails at that entry, the retry box waits with nothing of the patch left
/// in the temporary folders, and once the server is mended the next start applies the patch.
TEST_F(BadServer, AnEntryPastItsSizeOrAFullDiskLeavesNoTemporaryFilesAndTheNextPatchApplies) {
  struct Case {
    const char* mode;
    const char* limit;  ///< shell lines run before the player
    const char* logged;
  };
  const fs::path mended = dir_ / "www" / "mended";
  for (const Case& bad : {Case{"evilbomb", "", "bomb.bin unpacks to more than 1000 bytes"},
                          Case{"evilhuge", "trap '' XFSZ; ulimit -f 8192; ", "cannot write "}}) {
    SCOPED_TRACE(bad.mode);
    fs::remove(mended);
    quillon::testing::PythonPeer peer("update_peer.py", {(dir_ / "www").string()});
    const fs::path game = dir_ / bad.mode;
    fs::create_directories(game);
    fs::copy(dir_ / "source1", game / "source", fs::copy_options::recursive);
    Write(game / "source" / "game-config.cfg",
          R"({"enableHostHotUpdate": true, "servers": [{"name": "en", "channels": "zv_release", )"
          R"("patchURL": "http://127.0.0.1:)" +
              std::to_string(peer.Port()) + "/" + bad.mode + "/{1}/AssetBundles/{2}\"}]}");
    ASSERT_EQ(Shell(std::string(QUILLON_PACK) + " build " + (game / "source").string() + " " +
                    (game / "package").string())
                  .exitCode,
              0);
    const std::string play = std::string(QUILLON_PLAYER) + " " + (game / "package").string() +
                             " --headless --frames 600000 --data " + (game / "data").string();
    const Outcome failed = ShellUntil(bad.limit + play, "MessageBox: ");
    EXPECT_TRUE(failed.Says("[updater]Failed to unzip patch: ")) << failed.output;
    EXPECT_TRUE(failed.Says(bad.logged)) << failed.output;
    EXPECT_TRUE(failed.Says("MessageBox: ui.failed_to_unzip_patch_file")) << failed.output;
    EXPECT_FALSE(failed.Says("running content"));
    EXPECT_TRUE(fs::is_directory(game / "data" / "temp"));
    EXPECT_TRUE(fs::is_empty(game / "data" / "temp"));
    EXPECT_FALSE(fs::exists(game / "data" / "_updating"));
    EXPECT_NE(Read(game / "data" / "AssetBundles" / "version.json").find("\"resource\": 14778"),
              std::string::npos);

    Write(mended, "");
    const Outcome next = ShellUntil(play, "");
    EXPECT_TRUE(next.Says("running content 2")) << next.output;
  }
  fs::remove(mended);
}

/// A size that an archive's manifest or file list claims for an entry never lifts the game's own bound: with
/// `maxUnzipEntryMB` at 1, an entry claimed at 10 GiB, or at the most a list can say, that inflates to
/// 64 MiB stops at 1 MiB, and the retry box waits with nothing of the patch left.
TEST_F(BadServer, ASizeClaimedForAnEntryNeverLiftsTheSettingsBound) {
  for (const char* mode : {"evilclaim", "evilclaimlist"}) {
    SCOPED_TRACE(mode);
    quillon::testing::PythonPeer peer("update_peer.py", {(dir_ / "www").string()});
    const fs::path game = dir_ / mode;
    fs::create_directories(game);
    fs::copy(dir_ / "source1", game / "source", fs::copy_options::recursive);
    Write(game / "source" / "game-config.cfg",
          R"({"enableHostHotUpdate": true, "maxUnzipEntryMB": 1, "servers": [{"name": "en", )"
          R"("channels": "zv_release", "patchURL": "http://127.0.0.1:)" +
              std::to_string(peer.Port()) + "/" + mode + "/{1}/AssetBundles/{2}\"}]}");
    ASSERT_EQ(Shell(std::string(QUILLON_PACK) + " build " + (game / "source").string() + " " +
                    (game / "package").string())
                  .exitCode,
              0);
    const Outcome run = ShellUntil(std::string(QUILLON_PLAYER) + " " + (game / "package").string() +
                                       " --headless --frames 600000 --data " + (game / "data").string(),
                                   "MessageBox: ");
    EXPECT_TRUE(run.Says("claim.bin unpacks to more than 1048576 bytes")) << run.output;
    EXPECT_TRUE(run.Says("MessageBox: ui.failed_to_unzip_patch_file")) << run.output;
    EXPECT_TRUE(fs::is_empty(game / "data" / "temp"));
    EXPECT_FALSE(fs::exists(game / "data" / "_updating"));
    EXPECT_NE(Read(game / "data" / "AssetBundles" / "version.json").find("\"resource\": 14778"),
              std::string::npos);
  }
}

/// With two servers, the first dead, the update comes from the second.
TEST_F(BadServer, ADeadMirrorIsPassedOver) {
  quillon::testing::PythonPeer peer("update_peer.py", {(dir_ / "www").string()});
  const int dead = quillon::testing::FreePort();
  const fs::path game = dir_ / "mirrors";
  fs::create_directories(game);
  fs::copy(dir_ / "source1", game / "source", fs::copy_options::recursive);
  Write(
      game / "source" / "game-config.cfg",
      R"({"enableHostHotUpdate": true, "servers": [{"name": "en", "channels": "zv_release", "patchURL": "http://127.0.0.1:)" +
          std::to_string(dead) + "/good/{1}/AssetBundles/{2},http://127.0.0.1:" +
          std::to_string(peer.Port()) + "/good/{1}/AssetBundles/{2}\"}]}");
  Shell(std::string(QUILLON_PACK) + " build " + (game / "source").string() + " " +
        (game / "package").string());
  const Outcome run = ShellUntil(std::string(QUILLON_PLAYER) + " " + (game / "package").string() +
                                     " --headless --frames 50000000 --data " + (game / "data").string(),
                                 "");
  EXPECT_TRUE(run.Says("running content 2")) << run.output;
}

}  // namespace

namespace {

/// A script downloads through the main downloader as a game does, with and without user data, and reads
/// the updater's state.
TEST(ScriptDownloads, AScriptFetchesTextAndAFileWithItsCallbacksAndReadsTheUpdater) {
  const fs::path dir = fs::temp_directory_path() / ("e2e-script-downloads-" + std::to_string(getpid()));
  fs::remove_all(dir);
  Write(dir / "www" / "hello.txt", "hello from the server");
  quillon::testing::NginxServer server(dir / "www", dir / "nginx");
  fs::copy(fs::path(QUILLON_SAMPLES) / "minimal", dir / "source", fs::copy_options::recursive);
  Write(dir / "source" / "scripts" / "Main.lua", R"(
local pending = 3
local function done()
  pending = pending - 1
  if pending == 0 then Engine.Application.Quit() end
end
function Main()
  local downloader = Quillon.HttpDownloader.Instance
  print('booted ' .. tostring(Quillon.HotUpdater.instance.isBooted))
  downloader:DownloadFile(')" + server.Http() + R"(/hello.txt', function(task)
    print('text: ' .. task.text .. ' ok ' .. tostring(task.isOK) .. ' md5 ' .. task.resultMd5)
    done()
  end, nil)
  downloader:DownloadFile(')" + server.Http() + R"(/none', function(mark, result)
    print('missing: ' .. mark .. ' ' .. tostring(result))
    done()
  end, 'mark')
  local task = Quillon.DownloadTask.New()
  task.url = ')" + server.Https() + R"(/hello.txt'
  task.outputPath = Quillon.GameConfig.persistentDataPath .. '/fetched.txt'
  task.needRequestAllData = true
  task.callback = function(t) print('file: ' .. t.responseCode .. ' ' .. t.url); done() end
  downloader:DownloadDirectly(task)
end
)");
  const Outcome packed = Shell(std::string(QUILLON_PACK) + " build " + (dir / "source").string() + " " +
                               (dir / "package").string());
  ASSERT_EQ(packed.exitCode, 0) << packed.output;
  const Outcome run = ShellUntil("SSL_CERT_FILE=" + server.Authority() + " " + QUILLON_PLAYER + " " +
                                     (dir / "package").string() + " --headless --frames 50000000 --data " +
                                     (dir / "data").string(),
                                 "");
  // The minimal sample switches the update off, so the updater never started the scripts.
  EXPECT_TRUE(run.Says("booted false")) << run.output;
  EXPECT_TRUE(run.Says("text: hello from the server ok true md5 ")) << run.output;
  EXPECT_TRUE(run.Says("missing: mark nil")) << run.output;
  EXPECT_TRUE(run.Says("file: 200 " + server.Https() + "/hello.txt")) << run.output;
  EXPECT_EQ(Read(dir / "data" / "fetched.txt"), "hello from the server");
  fs::remove_all(dir);
}

}  // namespace
