#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include "AndroidTestSupport.h"
#include "base/Files.h"
#include "platform/android/JavaRuntime.h"

namespace quillon::android::testing {
namespace {

namespace fs = std::filesystem;
using Bytes = JavaValue::Bytes;

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class PackageFilesTest : public AndroidTest {
 protected:
  PackageFilesTest() {
    AddPackageFile("AssetBundles/files.txt", "abc 12 3\n");
    AddPackageFile("AssetBundles/ui/main.bundle", std::string("\0\1\2bundle", 9));
    AddPackageFile("bad.txt", "caf\xC3");
    std::ofstream(root / "outside.txt") << "secret";
  }

  std::optional<Bytes> ReadBinary(const std::string& path) {
    return activity->Call<std::optional<Bytes>>("readAssetsBinary", path);
  }
  std::optional<std::string> ReadText(const std::string& path) {
    return activity->Call<std::optional<std::string>>("readAssetsText", path);
  }
  Ref<JavaObject> Extractor(const std::string& path, const fs::path& destination) {
    return activity->Call<Ref<JavaObject>>("createFileExtractor", path, destination.string());
  }
};

TEST_F(PackageFilesTest, ReadsGiveTheWholeFileOrNullForAnythingThatIsNotAPackageFile) {
  EXPECT_EQ(ReadBinary("AssetBundles/ui/main.bundle"), Bytes({0, 1, 2, 'b', 'u', 'n', 'd', 'l', 'e'}));
  EXPECT_EQ(ReadText("AssetBundles/files.txt"), "abc 12 3\n");
  EXPECT_EQ(ReadText("bad.txt"), "caf\xEF\xBF\xBD");  // a decoding reader's replacement character

  const std::string outsidePaths[] = {"AssetBundles/UI/main.bundle",
                                      "AssetBundles/missing.txt",
                                      "AssetBundles",
                                      "../outside.txt",
                                      "AssetBundles/../../outside.txt",
                                      (root / "outside.txt").string(),
                                      ""};
  for (const std::string& path : outsidePaths) {
    EXPECT_EQ(ReadBinary(path), std::nullopt) << path;
    EXPECT_EQ(ReadText(path), std::nullopt) << path;
  }
}

TEST_F(PackageFilesTest, ExtractFileCopiesOverTheDestinationAndAFailureLeavesItAsItWas) {
  const fs::path destination = data / "main.bundle";
  std::ofstream(destination) << "old";
  EXPECT_TRUE(activity->Call<bool>("extractFile", "AssetBundles/ui/main.bundle", destination.string()));
  EXPECT_EQ(ReadFile(destination)->size(), 9u);

  std::ofstream(destination) << "old";
  EXPECT_FALSE(activity->Call<bool>("extractFile", "AssetBundles/ui/missing", destination.string()));
  EXPECT_FALSE(activity->Call<bool>("extractFile", "../outside.txt", destination.string()));
  EXPECT_FALSE(
      activity->Call<bool>("extractFile", "AssetBundles/files.txt", (data / "no/folder/x").string()));
  EXPECT_EQ(ReadFile(destination), "old");
  EXPECT_EQ(FilesIn(data), std::vector<std::string>{"main.bundle"});
}

TEST_F(PackageFilesTest, AnExtractorRunsAgainAndReportsProgress) {
  const fs::path destination = data / "files.txt";
  Ref<JavaObject> extractor = Extractor("AssetBundles/files.txt", destination);
  EXPECT_EQ(extractor->Get<float>("progress"), 0.0f);
  EXPECT_TRUE(extractor->Call<bool>("run"));
  EXPECT_EQ(extractor->Get<float>("progress"), 1.0f);
  fs::remove(destination);
  EXPECT_TRUE(extractor->Call<bool>("run"));
  EXPECT_EQ(ReadFile(destination), "abc 12 3\n");

  EXPECT_FALSE(Extractor("AssetBundles/none", data / "none")->Call<bool>("run"));
  EXPECT_FALSE(fs::exists(data / "none"));
}

TEST_F(PackageFilesTest, StopFromAnotherThreadEndsTheCopyWithoutAPartialDestination) {
  AddPackageFile("AssetBundles/big.bin", std::string(1000, 'x'));
  const fs::path destination = data / "big.bin";
  std::ofstream(destination) << "previous";
  Ref<FileExtractor> extractor = Extractor("AssetBundles/big.bin", destination).Cast<FileExtractor>();

  // The copy waits after its third piece until the main thread has read the progress and stopped it.
  std::mutex mutex;
  std::condition_variable changed;
  bool paused = false;
  bool stopped = false;
  extractor->SetPieces(100, [&](float progress) {
    if (progress < 0.3f) return;
    std::unique_lock lock(mutex);
    paused = true;
    changed.notify_all();
    changed.wait(lock, [&] { return stopped; });
  });

  bool result = true;
  std::thread worker([&] {
    JavaRuntime::AttachCurrentThread();
    result = extractor->Call<bool>("run");
    JavaRuntime::DetachCurrentThread();
  });
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return paused; });
    EXPECT_FLOAT_EQ(extractor->Get<float>("progress"), 0.3f);
    extractor->Call("stop");
    stopped = true;
    changed.notify_all();
  }
  worker.join();

  EXPECT_FALSE(result);
  EXPECT_EQ(ReadFile(destination), "previous");
  EXPECT_EQ(FilesIn(data), std::vector<std::string>{"big.bin"});

  extractor->SetPieces(100, nullptr);
  EXPECT_TRUE(extractor->Call<bool>("run"));  // a stop ends one run only
  EXPECT_EQ(ReadFile(destination)->size(), 1000u);
}

TEST_F(PackageFilesTest, AStopBeforeTheRunStartsEndsThatRun) {
  Ref<JavaObject> extractor = Extractor("AssetBundles/files.txt", data / "files.txt");
  extractor->Call("stop");
  EXPECT_FALSE(extractor->Call<bool>("run"));
  EXPECT_FALSE(fs::exists(data / "files.txt"));
  EXPECT_TRUE(extractor->Call<bool>("run"));
}

}  // namespace
}  // namespace quillon::android::testing
