/*
 * Runs the chain of file loaders against scratch folders that play a device, with a writable cache
 * in front of a read-only package. Lookups ask the loaders in order, writes go to writable ones,
 * and extraction copies a package file into the cache, which answers from then on. Paths, switches
 * and device facts are global, so the fixture sets them up and puts them back around each test,
 * and switches are set before SearchPath::Init. Background extraction reports through a callback
 * that arrives only while the test drains the main thread.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ContentTestSupport.h"
#include "base/Error.h"
#include "content/files/FileSystem.h"
#include "content/files/FileTool.h"
#include "content/files/KeyedArchiveFile.h"
#include "content/files/PathEncryption.h"
#include "content/files/StorageName.h"
#include "content/package/AndroidFileExtractor.h"
#include "content/package/HotUpdateFileParse.h"
#include "content/package/PackageAccess.h"
#include "content/package/PackageFiles.h"
#include "core/config/GameConfig.h"
#include "platform/corvane/ArchiveWriter.h"
#include "platform/corvane/ServiceKeys.h"
#include "platform/engine/device/Device.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;
using testing::ReadWhole;
using testing::ScratchFolder;

/// A keyed archive of one entry, as the packing tool writes configuration files.
std::string ArchiveOf(const std::string& entry, const std::string& text) {
  corvane::ArchiveWriter writer;
  writer.Add(entry, std::string_view(text));
  const std::vector<uint8_t> bytes = *writer.Seal(kContentArchiveText, corvane::ServiceKeys::ArchiveKey());
  // Building the string from the iterator range keeps zero bytes inside the archive, which a
  // C-string copy would cut at.
  return {bytes.begin(), bytes.end()};
}

/// A device: a writable folder holding the cache, and a package folder with its "files.txt".
class FileSystemTest : public ::testing::Test {
 protected:
  // The reset comes before the paths are assigned, so it cannot undo them. The device facts
  // outlive the test, hence the copy taken before the package path is changed.
  void SetUp() override {
    testing::ResetContentConfig();
    GameConfig::persistentDataPath = device.Path() + "/data";
    GameConfig::cachedAssetPath = GameConfig::persistentDataPath + "/AssetBundles";
    engine::DeviceFacts facts = engine::Device::Facts();
    previousFacts = facts;
    facts.streamingAssetsPath = device.Path() + "/package";
    engine::Device::SetFacts(facts);
  }
  void TearDown() override {
    testing::ResetContentConfig();
    engine::Device::SetFacts(previousFacts);
  }

  /// Ships a file in the package under a stored name and lists it.
  void Ship(const std::string& storedName, const std::string& bytes) {
    device.Write("package/AssetBundles/" + storedName, bytes);
    // The list grows with each call and is rewritten whole, so "files.txt" names every file
    // shipped so far in this test. Its paths are relative to "AssetBundles", and the digest and
    // size are those of the stored bytes.
    list += storedName + "\n" + FileTool::GetTextMD5(bytes) + "\n" + std::to_string(bytes.size()) + "\n";
    device.Write("package/AssetBundles/files.txt", list);
  }
  // Puts a file straight into the cache folder, past the loaders and without listing it. The
  // caller passes the stored name, which is the hashed one when path hashing is on.
  void Cache(const std::string& storedName, const std::string& bytes) {
    device.Write("data/AssetBundles/" + storedName, bytes);
  }

  ScratchFolder device;
  engine::DeviceFacts previousFacts;
  std::string list;
};

TEST_F(FileSystemTest, CacheHidesThePackageUntilItsCopyIsDeleted) {
  Ship("config/a.txt", "package");
  Cache("config/a.txt", "cache");
  GameConfig::enableAssetBundle = true;
  SearchPath::Init();
  // Stops here on a wrong count, since GetLoader throws for an index outside the chain. The cache
  // stands at 0 and the package at 1.
  ASSERT_EQ(FileSystem::GetLoaderCount(), 2);
  EXPECT_EQ(FileSystem::FindLoaderByName("cache"), FileSystem::cacheFileLoader);
  EXPECT_EQ(FileSystem::GetLoader(1), FileSystem::packageFileLoader);
  // The path is lower-cased and its backslashes turned before the lookup, so this spelling reaches
  // "config/a.txt". Both places hold the file, and the earlier loader wins.
  EXPECT_EQ(*FileSystem::ReadAllText("Config\\A.TXT"), "cache");
  // Deleting removes the cache copy only; the package cannot be written, so its copy shows through
  // again.
  EXPECT_TRUE(FileSystem::DeleteFile("config/a.txt"));
  EXPECT_EQ(*FileSystem::ReadAllText("config/a.txt"), "package");
  EXPECT_EQ(*FileSystem::FindFile("config/a.txt"), device.Path() + "/package/AssetBundles/config/a.txt");
  // The package copy is extracted to the cache's place of the same logical file, and then the cache answers.
  EXPECT_EQ(*FileSystem::ExtractFile("config/a.txt"), GameConfig::cachedAssetPath + "/config/a.txt");
  EXPECT_EQ(*FileSystem::FindFile("config/a.txt"), GameConfig::cachedAssetPath + "/config/a.txt");
  std::unique_ptr<std::iostream> stream = FileSystem::OpenFile("config/a.txt");
  ASSERT_TRUE(stream);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*stream), {}), "package");
}

TEST_F(FileSystemTest, WithHashingOnFilesLiveUnderStorageNames) {
  // Hashing applies to the names on disk, so the test ships under the stored name while callers
  // below go on using the logical path.
  const std::string stored = StorageNameOf("scripts/scripts.dat");
  Ship(stored, "archive");
  GameConfig::enableAssetBundle = true;
  GameConfig::enableEncryptPath = true;
  SearchPath::Init();
  EXPECT_EQ(*FileSystem::ReadAllBytes("Scripts/Scripts.dat"), "archive");
  // PackageFiles works on stored names with "AssetBundles/" in front and does no mapping of its
  // own: the same name in capitals is not found.
  EXPECT_TRUE(PackageFiles::IsFileExist("AssetBundles/" + stored));
  EXPECT_FALSE(PackageFiles::IsFileExist("AssetBundles/" + ToUpperAscii(stored)));
  EXPECT_FALSE(PackageFiles::ListDirectory("AssetBundles"));
  EXPECT_TRUE(FileSystem::CreateDirectory("x"));
  // Folder names are hashed like file names, so "x" does not appear on disk under its own name.
  EXPECT_TRUE(fs::is_directory(GameConfig::cachedAssetPath + "/" + StorageNameOf("x")));
  EXPECT_TRUE(FileSystem::FindDirectory("x"));
  // GetWritablePath joins the path without hashing it, even with the switch on. It does not tell
  // where a write of "a/b.txt" through the file system would land.
  EXPECT_EQ(*FileSystem::GetWritablePath("a/b.txt"), GameConfig::cachedAssetPath + "/a/b.txt");
}

TEST_F(FileSystemTest, ConfigurationFilesAreEntriesOfKeyedArchives) {
  // Two names are in play: the archive file has a hashed name in the package, while the entry
  // inside it keeps the plain one.
  Ship(StorageNameOf("game-config.cfg"), ArchiveOf("game-config.cfg", "{\"cdn\":1}"));
  Ship(StorageNameOf("encryption-exclude.cfg"),
       ArchiveOf("encryption-exclude.cfg", " plain/kept.txt\r\nUPPER/X\n"));
  GameConfig::enableAssetBundle = true;
  GameConfig::enableEncryptPath = true;
  SearchPath::Init();
  EXPECT_EQ(*FileSystem::ReadEncryptText("game-config.cfg", std::nullopt), "{\"cdn\":1}");
  // A second argument that does not fit gives an empty result, not an exception or garbled text.
  EXPECT_FALSE(FileSystem::ReadEncryptText("game-config.cfg", std::string("other")));
  LogCapture log;
  EXPECT_FALSE(FileSystem::ReadEncryptText("missing.cfg", std::nullopt));
  EXPECT_TRUE(log.Contains("Failed to find file: missing.cfg"));

  // Init picks up the exclusion list shipped above. The line " plain/kept.txt\r" is trimmed before
  // it is stored, so the lower-cased form of "Plain/Kept.txt" matches it. Lines are not
  // lower-cased themselves, which is why "UPPER/X" can never equal a path that has been.
  PathEncryption::Init();
  EXPECT_EQ(PathEncryption::TryEncryptPath("Plain/Kept.txt"), "plain/kept.txt");
  EXPECT_EQ(PathEncryption::TryEncryptPath("upper/x"),
            StorageNameOf("upper/x"));  // a line in capitals: no effect

  // A damaged archive reads as nothing.
  Cache(StorageNameOf("game-config.cfg"), "garbage");
  // The cache answers first, and its bad copy is final: the good archive still in the package is
  // not tried instead.
  EXPECT_FALSE(FileSystem::ReadEncryptText("game-config.cfg", std::nullopt));
}

TEST_F(FileSystemTest, WritesGoToTheFirstWritableLoaderThatSucceeds) {
  Ship("p.txt", "p");
  SearchPath::Init();
  // An empty string is a value to write and makes a file of zero bytes.
  EXPECT_TRUE(FileSystem::WriteAllText("empty.txt", std::string()));
  EXPECT_EQ(fs::file_size(GameConfig::cachedAssetPath + "/empty.txt"), 0u);
  EXPECT_TRUE(FileSystem::WriteAllText("n/t.txt", std::string("text")));
  EXPECT_FALSE(FileSystem::CopyFile("n/t.txt", "empty.txt"));  // onto an existing file
  EXPECT_TRUE(FileSystem::CopyFile("n/t.txt", "m/t.txt"));
  EXPECT_TRUE(FileSystem::MoveFile("m/t.txt", "m/u.txt"));
  // Deleting a file that does not exist counts as success, so callers need no check beforehand.
  EXPECT_TRUE(FileSystem::DeleteFile("never.txt"));
  EXPECT_TRUE(FileSystem::CopyDirectory("n", "copy"));
  EXPECT_EQ(ReadWhole(GameConfig::cachedAssetPath + "/copy/t.txt"), "text");
  EXPECT_FALSE(FileSystem::DeleteDirectory("n"));  // not empty
  EXPECT_TRUE(FileSystem::MoveDirectory("n", "moved"));
  EXPECT_EQ(FileSystem::ListDirectory("moved")->size(), 1u);
  // Paths that climb out of the search path are refused, not served.
  EXPECT_FALSE(FileSystem::ReadAllText("../../package/AssetBundles/p.txt"));
  // Counted from "data/AssetBundles", the read above would reach the shipped "p.txt" and this
  // write would land in "data/outside.txt". Both are real places, so a failure here means the path
  // was refused and not merely missing.
  EXPECT_FALSE(FileSystem::WriteAllText("../outside.txt", std::string("x")));
  EXPECT_FALSE(fs::exists(GameConfig::persistentDataPath + "/outside.txt"));

  // A failing writable loader does not stop the walk, but CreateDirectory asks only the first.
  ScratchFolder second;
  fs::create_directories(second / "blocked");
  second.Write("file", "");
  FileSystem::ClearLoaders();
  FileSystem::AddSearchPath(second / "file", false);  // a file where a folder should be: every write fails
  FileSystem::AddSearchPath(second.Path(), false);
  // The first loader fails, and the second, which has a usable folder, takes the write; the result
  // is true as soon as one succeeds.
  EXPECT_TRUE(FileSystem::WriteAllText("w.txt", std::string("w")));
  EXPECT_TRUE(fs::exists(second / "w.txt"));
  // The second loader could have made this folder, but a failure of the first writable one ends
  // the call.
  EXPECT_FALSE(FileSystem::CreateDirectory("made"));
  EXPECT_FALSE(fs::exists(second / "made"));
  FileSystem::ClearLoaders();
  // With a read-only loader alone there is no place to write, so no folder is made and no writable
  // path is given.
  FileSystem::AddFileLoader(MakeRef<ReadOnlyFileLoader>(second.Path()), false);
  EXPECT_FALSE(FileSystem::CreateDirectory("made"));
  EXPECT_FALSE(FileSystem::GetWritablePath("x"));
}

TEST_F(FileSystemTest, OpenModesOfTheCache) {
  Ship("o.txt", "from package");
  SearchPath::Init();
  EXPECT_EQ(FileSystem::OpenFile("new/f.txt", FileMode::Open, FileAccess::Read, FileShare::None), nullptr);
  // A failed Open must leave no trace: the parent folder is not made for a file that is only to be
  // read.
  EXPECT_FALSE(fs::exists(GameConfig::cachedAssetPath + "/new"));
  {
    // Create makes the missing parent folder. The block ends the stream's life, so its buffer is
    // flushed before the file is read back.
    auto created = FileSystem::OpenFile("made/f.txt", FileMode::Create, FileAccess::Write, FileShare::None);
    ASSERT_TRUE(created);
    *created << "written";
  }
  EXPECT_EQ(ReadWhole(GameConfig::cachedAssetPath + "/made/f.txt"), "written");
  // The cache refuses to make an existing file anew, and the package has none.
  EXPECT_EQ(FileSystem::OpenFile("made/f.txt", FileMode::CreateNew, FileAccess::Write, FileShare::None),
            nullptr);
  // Open on a file missing from the cache goes on to the package.
  auto fromPackage = FileSystem::OpenFile("o.txt", FileMode::Open, FileAccess::Read, FileShare::None);
  ASSERT_TRUE(fromPackage);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*fromPackage), {}), "from package");
}

TEST_F(FileSystemTest, ChainEditing) {
  auto a = FileSystem::AddSearchPath("x\\y", false);
  auto b = FileSystem::AddSearchPath("front", true);
  // The chain is now front, c, a. Search paths are compared after normalising, so "x\\y" and
  // "x/y/" are equal and the search returns c, the nearer one.
  auto c = FileSystem::InsertSearchPath("x/y/", 1);
  EXPECT_EQ(FileSystem::GetLoader(0), b);
  EXPECT_EQ(FileSystem::FindLoaderBySearchPath("x\\y"), c);
  // Three loaders make 0 to 2 the valid indices for reading.
  EXPECT_THROW(FileSystem::GetLoader(3), IndexError);
  EXPECT_THROW(FileSystem::InsertFileLoader(5, a), IndexError);
  EXPECT_THROW(FileSystem::ReplaceFileLoader(-1, a), IndexError);
  // Removes every loader with this search path, both c and a, and leaves only "front".
  FileSystem::RemoveSearchPath("x\\y");
  EXPECT_EQ(FileSystem::GetLoaderCount(), 1);
  FileSystem::ReplaceFileLoader(0, a);
  EXPECT_EQ(FileSystem::GetLoader(0), a);
  FileSystem::RemoveFileLoader(a);
  EXPECT_EQ(FileSystem::GetLoaderCount(), 0);
  EXPECT_FALSE(FileSystem::FindLoaderByName("cache"));
}

TEST_F(FileSystemTest, AsynchronousExtractionReportsLaterOnTheMainThread) {
  Ship("big.bin", std::string(300000, 'b'));
  SearchPath::Init();
  int calls = 0;
  bool result = true;
  auto callback = ExtractCallback::FromCallable([&](bool ok) {
    ++calls;
    result = ok;
  });
  // A missing source yields no handler to hold on to, yet the callback still comes, with false.
  // Callers can therefore rely on the callback alone for the outcome.
  EXPECT_FALSE(FileSystem::ExtractFileAsync("nowhere.bin", callback));
  EXPECT_EQ(calls, 0);  // never during the call
  ASSERT_TRUE(testing::DrainUntil([&] { return calls == 1; }));
  EXPECT_FALSE(result);

  Ref<IAsyncHandler> handler = FileSystem::ExtractFileAsync("big.bin", callback);
  ASSERT_TRUE(handler);
  EXPECT_TRUE(handler->isRunning());
  handler->Start();  // already running: one job
  // The same callback serves both extractions, so the second report brings the count to 2; a
  // second job would have raised it further.
  ASSERT_TRUE(testing::DrainUntil([&] { return calls == 2; }));
  EXPECT_TRUE(result);
  EXPECT_TRUE(handler->isSuccess());
  EXPECT_FALSE(handler->isRunning());
  EXPECT_EQ(handler->GetProgress(), 1.0f);
  EXPECT_EQ(ReadWhole(GameConfig::cachedAssetPath + "/big.bin").size(), 300000u);
}

TEST_F(FileSystemTest, StoppedExtractionNeverCallsBackAndLeavesNoFile) {
  Ship("f.bin", std::string(10, 'f'));
  SearchPath::Init();
  int calls = 0;
  // Built directly, the extractor takes the package path with "AssetBundles/" in front and a full
  // target path, with no mapping by the loaders.
  auto extractor = MakeRef<AndroidFileExtractor>("AssetBundles/f.bin", device / "out/f.bin",
                                                 ExtractCallback::FromCallable([&](bool) { ++calls; }));
  extractor->Start();
  extractor->Stop();
  EXPECT_FALSE(extractor->isRunning());
  // A count of 1 means that only this test still holds the extractor and the background work has
  // let go of it. Before that, finding no calls would prove nothing.
  ASSERT_TRUE(testing::DrainUntil([&] { return extractor.Get()->RefCount() == 1; }));
  testing::DrainUntil([] { return true; });
  EXPECT_EQ(calls, 0);

  // A source given with the streaming-assets location in front reaches the package without it.
  EXPECT_EQ(PackageAccess::ToAndroidPath(engine::Device::Facts().streamingAssetsPath + "/AssetBundles/f.bin"),
            "AssetBundles/f.bin");
  EXPECT_EQ(PackageAccess::ToAndroidPath("AssetBundles/f.bin"), "AssetBundles/f.bin");
}

/// A platform side whose extractor copies nothing: its first run succeeds, every later one throws.
class FlakyPackage final : public PackageAccess {
 public:
  std::optional<std::string> ReadAllBinary(const std::string&) override { return std::nullopt; }
  NullableString ReadAllText(const std::string&) override { return std::nullopt; }
  bool ExtractFile(const std::string&, const std::string&) override { return false; }
  std::unique_ptr<PackageExtractor> CreateFileExtractor(const std::string&, const std::string&) override {
    struct Extractor final : PackageExtractor {
      bool run() override {
        // The count lives in the extractor, so the throw on the second run is reached only if one
        // extractor serves both starts. A fresh one for each start would begin at 0 and succeed
        // again.
        if (runs++ > 0) throw IOError("the package side failed");
        return true;
      }
      void stop() override {}
      float progress() const override { return 1; }
      int runs = 0;
    };
    return std::make_unique<Extractor>();
  }
  void InstallApk(const std::string&) override {}
};

TEST_F(FileSystemTest, AnExtractionRunThatThrowsFailsAfterAnEarlierSuccess) {
  PackageAccess::Install(std::make_shared<FlakyPackage>());
  std::vector<bool> results;
  auto extractor =
      MakeRef<AndroidFileExtractor>("AssetBundles/f.bin", device / "out/f.bin",
                                    ExtractCallback::FromCallable([&](bool ok) { results.push_back(ok); }));
  // Each round waits for its own result before the next Start, because a Start during a run begins
  // no new job.
  for (size_t run = 1; run <= 2; ++run) {
    extractor->Start();
    ASSERT_TRUE(testing::DrainUntil([&] { return results.size() == run; }));
  }
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  // The state follows the latest run; the success of the first must not linger after the second
  // has thrown.
  EXPECT_FALSE(extractor->isSuccess());
}

TEST_F(FileSystemTest, PackageIndexIsBuiltOnce) {
  Ship("ui/main.bundle", "m");
  PackageFiles::Init();
  // Rewrites "files.txt" with both bundles. A second Init that read it again would find
  // "later.bundle", so its absence below shows that the first index was kept.
  Ship("ui/later.bundle", "l");
  HotUpdateFileParse::ResetPackageFilesForTests();
  PackageFiles::Init();
  EXPECT_TRUE(PackageFiles::IsFileExist("AssetBundles/ui/main.bundle"));
  EXPECT_FALSE(PackageFiles::IsFileExist("AssetBundles/ui/later.bundle"));
  // The list says "ui/main.bundle", but the index and the returned path carry the "AssetBundles/"
  // prefix.
  EXPECT_EQ(PackageFiles::GetFileInfo("AssetBundles/ui/main.bundle").path, "AssetBundles/ui/main.bundle");
  EXPECT_EQ(PackageFiles::GetFileInfo("AssetBundles/ui/main.bundle").fileSize, 1);
  // An unknown path gives an info of size 0 instead of throwing. The size alone cannot tell a
  // missing file from an empty one; IsFileExist can.
  EXPECT_EQ(PackageFiles::GetFileInfo("none").fileSize, 0);
}

}  // namespace
}  // namespace quillon
