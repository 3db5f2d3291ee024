/*
 * Runs Lua snippets against the bound file, path, archive, password and curve types, and checks
 * their results on real files in a scratch folder. Most checks are Lua asserts inside the
 * snippets, while the C++ side covers expected errors, waits for background jobs and compares one
 * mapped name. The fixture binds a new Lua state for each test and restores the static settings
 * afterwards, because those outlive the state. Results that a later snippet or C++ line needs are
 * kept in Lua globals, since a snippet's locals end with it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "content/files/FileSystem.h"
#include "content/files/PathEncryption.h"
#include "content/files/StorageName.h"
#include "core/config/GameConfig.h"
#include "core/tasks/AsyncTaskManager.h"
#include "core/tasks/TaskManager.h"
#include "platform/engine/CoreTypes.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/scene/ContentTypes.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/LuaTestSupport.h"
#include "platform/lua/State.h"
#include "scripting/binders/BinderGroups.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

/// A fresh engine, a bound Lua state and a scratch folder named `root` in the scripts.
class ContentBindings : public ::testing::Test {
 protected:
  // Member initialisers run before this body, so the engine loop and the open Lua state already
  // exist when the types are registered and bound.
  ContentBindings() {
    engine::RegisterCoreTypes();
    engine::RegisterContentTypes();
    fs::create_directories(root_);
    // The facts are saved before the change so that the destructor can put them back. The copy
    // differs only in the package path.
    facts_ = engine::Device::Facts();
    engine::DeviceFacts facts = facts_;
    // The extraction test writes its source file under this folder, then names it to the extractor
    // relative to here, as "AssetBundles/f.bin".
    facts.streamingAssetsPath = (root_ / "package").generic_string();
    engine::Device::SetFacts(facts);
    // The dictionary is static, so it is emptied before the new state is bound and carries nothing
    // over from an earlier test.
    lua::DelegateDictionary::Clear();
    LuaCustomBind::Bind(state.Raw());
    // generic_string gives forward slashes, which need no escaping in the quoted Lua literal and
    // match the parts the scripts append to it.
    state.DoString("root = '" + root_.generic_string() + "'");
  }
  ~ContentBindings() override {
    // Closed by hand because members are destroyed only after this body. Otherwise the loop reset
    // below would run with the Lua state still open.
    state.Close();
    FileSystem::ClearLoaders();
    // Scripts turn these static switches on, and a later test that expects unmapped paths would
    // fail if they stayed set.
    GameConfig::enableAssetBundle = false;
    GameConfig::enableEncryptPath = false;
    PathEncryption::Clear();
    engine::Device::SetFacts(facts_);
    loop_.reset();
    fs::remove_all(root_);
  }

  void Run(const std::string& code) { state.DoString(code); }
  /// The Lua error text of the code, or "" when it runs.
  std::string Error(const std::string& code) { return lua::testing::ErrorOf(state, code); }
  /// Drives the hand-back and the task pass until the global `done` is set, for at most five seconds.
  bool DrainUntilDone() {
    // The steady clock keeps the limit at five seconds even if the system time is changed during
    // the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Tests for non-nil, not for truth, so a job that reports false ends the wait as well. Callers
    // must check the value of `done` themselves.
    while (state.Load("return done ~= nil", "=done")->Call<bool>() == false) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      AsyncTaskManager::UpdateInMainThread();
      TaskManager::Instance()->Update();
      // Gives the processor to the background threads, whose work this loop is waiting for.
      std::this_thread::yield();
    }
    return true;
  }

  // The process id keeps test processes running side by side out of each other's files. Tests
  // within one process share the name and rely on the destructor having removed the folder.
  fs::path root_ = fs::temp_directory_path() / ("quillon-content-bindings-" + std::to_string(getpid()));
  engine::DeviceFacts facts_;
  std::unique_ptr<engine::EngineLoop> loop_ = std::make_unique<engine::EngineLoop>();
  lua::State state;
};

TEST_F(ContentBindings, FileToolReadsWritesAndDigestsAsScriptsCallIt) {
  // The sample bytes hold a zero and a 255, so the round trips fail if a string is cut at the zero
  // or treated as text. In the hex check, decimal 171 is ab, hence "01ab". Listed and digested
  // files are keyed by their path below the folder, as in "sub/y.txt".
  Run(R"(
    local T = Quillon.FileTool
    local bytes = "a\0b\255"
    assert(T.WriteAllBytesSafe(root .. "/d/x.bin", bytes) == false, "no folder yet")
    assert(T.EnsureParentPathExist(root .. "/d/x.bin"))
    assert(T.WriteAllBytesSafe(root .. "/d/x.bin", bytes))
    assert(T.ReadAllBytesSafe(root .. "/d/x.bin") == bytes)
    assert(T.ReadAllTextSafe(root .. "/missing.txt") == nil)
    assert(T.WriteAllTextSafe(root .. "/d/sub/y.txt", "abc") == false)
    assert(T.CreateDirectorySafe(root .. "/d/sub") and T.WriteAllTextSafe(root .. "/d/sub/y.txt", "abc"))
    assert(T.IsFile(root .. "/d/x.bin") and T.IsDirectory(root .. "/d") and not T.IsFile(root .. "/d"))

    assert(T.GetTextMD5("abc") == "900150983cd24fb0d6963f7d28e17f72")
    assert(T.GetFileMD5(root .. "/d/sub/y.txt") == T.GetTextMD5("abc"))
    assert(T.GetFileMD5(root .. "/missing.txt") == nil)
    assert(T.GetTextCRC32("abc") == "352441c2" and T.ComputeCRC32(root .. "/d/sub/y.txt") == "352441c2")
    assert(T.ComputeSHA1(root .. "/d/sub/y.txt") == "a9993e364706816aba3e25717850c26c9cd0d89d")
    assert(T.ToHexString("\1\171") == "01ab" and T.GetBytesMD5(bytes) == T.GetTextMD5(bytes))
    assert(T.GenHMACCode("key", "data"):match("^[0-9A-F]+$"))
    assert(T.DecodeBase64(T.EncodeBase64(bytes)) == bytes)
    assert(#T.GenPNGCryptoCode(8) == 16)

    -- Folder digests: the same keys with and without a trailing slash; the flag chooses the depth.
    local flat = T.GetDirectoryFileMD5(root .. "/d", false)
    local slashed = T.GetDirectoryFileMD5(root .. "/d/", true)
    assert(flat["x.bin"] == T.GetBytesMD5(bytes) and flat["sub/y.txt"] == nil)
    assert(slashed["x.bin"] == flat["x.bin"] and slashed["sub/y.txt"] == T.GetTextMD5("abc"))

    local listed = T.ListDir(root .. "/d", "*.txt", 1)
    assert(#listed == 1 and listed[1] == "sub/y.txt")
    assert(T.ListDir(root .. "/none", "*.*", 0) == nil)
    assert(T.IsDirectoryEmpty(root .. "/d/sub") == false)

    assert(T.FormatPath("a\\b\\") == "a/b" and T.FormatPathWithSlash("a\\b") == "a/b/")
    assert(T.GetParentPath("a/b/c", 1) == "a/b" and T.GetSubPath("/r/x/y", "/r") == "x/y")
    assert(T.IsSlash(string.byte("/")) and T.IsSlash(string.byte("\\")) and not T.IsSlash(65))
    local words = T.SplitCommandLineToList('run "two words" ""')
    assert(#words == 3 and words[2] == "two words" and words[3] == "")
    assert(T.SplitCommandLine("a b") ~= nil)
    assert(T.RecreateDirectory(root .. "/d/sub") and T.IsDirectoryEmpty(root .. "/d/sub"))
  )");
  // Failures inside reach the script as errors, with arguments checked first.
  EXPECT_NE(Error("Quillon.FileTool.DecodeBase64('!!')"), "");
  // A number is not accepted in place of the boolean flag, and the next call shows that the flag
  // has no default.
  EXPECT_NE(Error("Quillon.FileTool.GetDirectoryFileMD5(root, 1)"), "");
  EXPECT_NE(Error("Quillon.FileTool.GetDirectoryFileMD5(root)"), "");
}

TEST_F(ContentBindings, FileSystemServesTheChainAndStreamsPassThroughScripts) {
  // GetLoader counts from zero, while GetLoaders returns a Lua table that starts at one. Dropping
  // `out` and forcing a collection releases the writing stream before the same file is opened for
  // reading. The accented letter takes two bytes in UTF-8, so a count of characters instead of
  // bytes would lose the end of the string.
  Run(R"(
    local F = Quillon.FileSystem
    assert(F.GetLoaderCount() == 0 and F.cacheFileLoader == nil)
    local cache = F.AddSearchPath(root .. "/cache")
    assert(F.GetLoaderCount() == 1 and F.GetLoader(0) == cache and F.GetLoaders()[1] == cache)
    assert(F.FindLoaderBySearchPath(root .. "/cache") == cache)
    assert(F.CreateDirectory("curves"))
    assert(F.WriteAllText("curves/a.txt", "hello") and F.ReadAllText("curves/a.txt") == "hello")
    assert(F.FindFile("curves/a.txt") == root .. "/cache/curves/a.txt")
    assert(F.ReadAllBytes("missing") == nil and #F.ListDirectory("curves") == 1)
    assert(F.CopyFile("curves/a.txt", "curves/b.txt") and F.DeleteFile("curves/a.txt"))
    assert(F.FindFile("curves/a.txt") == nil and F.ReadAllText("curves/b.txt") == "hello")

    -- A stream opened for writing (Create, Write) takes a counted string; read back it gives it again.
    local out = F.OpenFile("curves/s.bin", 2, 2, 0)
    Quillon.AnimationCurveLoader.WriteString(out, "héllo")
    out = nil
    collectgarbage()
    local input = F.OpenFile("curves/s.bin")
    assert(Quillon.AnimationCurveLoader.ReadString(input) == "héllo")
    assert(F.OpenFile("curves/none.bin") == nil)

    F.RemoveSearchPath(root .. "/cache")
    assert(F.GetLoaderCount() == 0 and F.WriteAllText("x", "y") == false)
  )");
  // The only search path was removed above, so the chain is empty and the index is out of range.
  // That raises an error instead of giving nil.
  EXPECT_NE(Error("Quillon.FileSystem.GetLoader(3)"), "");
  EXPECT_NE(Error("Quillon.AnimationCurveLoader.ReadString(nil)"), "");
}

TEST_F(ContentBindings, PathEncryptionMapsAsTheClientDoes) {
  // With only the asset bundle switch on, a path is normalised: "UI\Main.bundle/" becomes
  // "ui/main.bundle". With both on, TryEncryptPath still leaves "files.txt" alone, whereas
  // EncryptPath maps whatever it is given. Clear comes first because the mapping state is static.
  Run(R"(
    local P = Quillon.PathEncryption
    P.Clear()
    assert(P.TryEncryptPath("UI\\Main.bundle") == "UI\\Main.bundle", "both switches off")
    assert(P.NeedEncrypt("Version.JSON") == false and P.NeedEncrypt("ui/main.bundle"))
    Quillon.GameConfig.enableAssetBundle = true
    assert(P.TryEncryptPath("UI\\Main.bundle/") == "ui/main.bundle")
    Quillon.GameConfig.enableEncryptPath = true
    mapped = P.EncryptPath("UI/Main.bundle")
    assert(P.TryEncryptPath("files.txt") == "files.txt" and P.EncryptPath("files.txt") ~= "files.txt")
  )");
  // The script passed "UI/Main.bundle", so equality with the lower-case path's storage name shows
  // that normalising happens before the name is derived.
  EXPECT_EQ(state.Load("return mapped", "=m")->Call<std::string>(), StorageNameOf("ui/main.bundle"));
}

TEST_F(ContentBindings, ZipsMergesAndExtractionsRunFromScripts) {
  // `merge` and `done` are globals because the job outlives this snippet: the callback sets `done`
  // during the drain, and the next snippet asks `merge` for its progress. A missing source folder
  // or archive gives false, not an error.
  Run(R"(
    local T, Z = Quillon.FileTool, Quillon.FilesToZip
    T.EnsurePathExist(root .. "/src/inner")
    T.WriteAllTextSafe(root .. "/src/a.txt", "one")
    T.WriteAllTextSafe(root .. "/src/inner/b.txt", "two")
    assert(Z.MakeZip(root .. "/src", root .. "/pack.zip", 6))
    assert(Z.UnzipFile(root .. "/pack.zip", root .. "/out"))
    assert(T.ReadAllTextSafe(root .. "/out/inner/b.txt") == "two")
    assert(Z.MakeZip(root .. "/nothing", root .. "/empty.zip", 6) == false)
    assert(Z.UnzipFile(root .. "/missing.zip", root .. "/out") == false)
    Z.ToZip({root .. "/src/a.txt", root .. "/src/inner/b.txt"}, root .. "/flat.zip", 0)
    Z.DeleteFile(root .. "/pack.zip")
    assert(not T.IsFile(root .. "/pack.zip") and T.IsFile(root .. "/flat.zip"))

    merge = Quillon.MergeDirectory.New(root .. "/src", root .. "/merged", function(ok) done = ok end)
    assert(merge.replace == true)
    merge.replace = false
    merge:Start()
  )");
  ASSERT_TRUE(DrainUntilDone());
  // `done` must go back to nil here, or the next drain would return at once on the merge's result
  // without waiting for the extraction.
  Run(R"(
    assert(done == true and merge:GetProgress() == 1)
    assert(Quillon.FileTool.ReadAllTextSafe(root .. "/merged/inner/b.txt") == "two")
    done = nil
  )");

  // A package file copied out in the background, driven through the common face of the jobs.
  fs::create_directories(root_ / "package/AssetBundles");
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the job starts.
  std::ofstream(root_ / "package/AssetBundles/f.bin") << "packed";
  // The interface's functions are called with the job as an explicit argument, which shows that
  // they accept a concrete job made elsewhere.
  Run(R"(
    local I = Quillon.IAsyncHandler
    job = Quillon.AndroidFileExtractor.New("AssetBundles/f.bin", root .. "/copy/f.bin", function(ok) done = ok end)
    assert(not I.isRunning(job))
    I.Start(job)
  )");
  ASSERT_TRUE(DrainUntilDone());
  Run(R"(
    assert(done == true and job:isSuccess() and Quillon.IAsyncHandler.GetProgress(job) == 1)
    assert(Quillon.FileTool.ReadAllTextSafe(root .. "/copy/f.bin") == "packed")
  )");
}

TEST_F(ContentBindings, PasswordHashInstallerAndTheFrameFunctions) {
  // A hash reads iterations:salt:hash, and the three index constants give each part's position.
  // Twenty-four bytes become 48 hex digits, so the length is 4 + 1 + 48 + 1 + 48 = 102. `has`
  // wraps the lookup in pcall so that a missing member counts as absent whether reading it raises
  // or gives nil.
  Run(R"(
    local H = Quillon.PasswordHash
    assert(H.SALT_BYTE_SIZE == 24 and H.HASH_BYTE_SIZE == 24 and H.PBKDF2_ITERATIONS == 1000)
    assert(H.ITERATION_INDEX == 0 and H.SALT_INDEX == 1 and H.PBKDF2_INDEX == 2)
    local hash = H.CreateHash("secret")
    assert(hash:match("^1000:%x+:%x+$") and #hash == 4 + 1 + 48 + 1 + 48)
    assert(H.ValidatePassword("secret", hash) and not H.ValidatePassword("Secret", hash))
    assert(H.CreateHash("secret") ~= hash, "a fresh salt each time")
    assert(H.New() ~= nil and Quillon.InstallApk.New() ~= nil)

    -- Only what a script may make has New; the interface and the handed-out loader have none.
    local function has(T, name)
      local found, value = pcall(function() return T[name] end)
      return found and value ~= nil
    end
    assert(has(Quillon.MergeDirectory, "New") and has(Quillon.AndroidFileExtractor, "New"))
    for _, name in ipairs({"IAsyncHandler", "AssetBundleLoader", "FileTool", "FileSystem", "PathEncryption",
                           "FilesToZip"}) do
      assert(not has(Quillon[name], "New"), name)
    end
    local curves = Quillon.AnimationCurveLoader
    assert(curves.magic == 12345678 and curves.version == 1)
    local loader = curves.New()
    loader:AddCurve({path = "arm", propertyName = "localPosition.x"})
    local data = loader:GetCurveData(0)
    assert(loader.Count == 1 and data.path == "arm" and data.propertyName == "localPosition.x")
  )");
  // A malformed hash raises an error, while a wrong password only gives false.
  EXPECT_NE(Error("Quillon.PasswordHash.ValidatePassword('x', 'not a hash')"), "");
  // Curve indexes start at zero, so even the first one is out of range on a new loader.
  EXPECT_NE(Error("Quillon.AnimationCurveLoader.New():GetCurveData(0)"), "");
}

}  // namespace
}  // namespace quillon
