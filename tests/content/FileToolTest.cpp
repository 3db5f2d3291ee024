/*
 * Exercises the file helpers on scratch folders, from path strings through reading, writing and
 * listing to digests, keyed codes, command-line splitting and audio conversion. Failures of the
 * helpers with "Safe" in their names show as false or empty results, not as exceptions. The last
 * tests merge one folder into another, first by a direct call and then by a background job whose
 * callback arrives only while the test drains the main thread.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ContentTestSupport.h"
#include "base/Error.h"
#include "content/files/FileTool.h"
#include "content/files/MergeDirectory.h"
#include "platform/engine/audio/AudioClip.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;
using testing::ScratchFolder;

TEST(FileToolPathsTest, FormattingAndSubPaths) {
  struct Case {
    const char* in;
    const char* path;
    const char* withSlash;
  };
  // FormatPath turns backslashes and drops a single trailing slash, so "a//" still ends in one.
  // The other form ends in a slash, except that empty input stays empty and does not become the
  // root "/".
  for (const Case& c : {Case{"a\\b\\", "a/b", "a/b/"}, Case{"a//", "a/", "a//"}, Case{"", "", ""},
                        Case{"a\\b", "a/b", "a/b/"}, Case{"/", "", "/"}}) {
    EXPECT_EQ(FileTool::FormatPath(c.in), c.path) << c.in;
    EXPECT_EQ(FileTool::FormatPathWithSlash(c.in), c.withSlash) << c.in;
  }
  EXPECT_EQ(FileTool::GetSubPath("/r/x/y", "/r"), "x/y");
  // The base may end in a slash or not; neither form leaves a slash at the front of the result. An
  // empty base returns the path as it is.
  EXPECT_EQ(FileTool::GetSubPath("/r/x/y", "/r/"), "x/y");
  EXPECT_EQ(FileTool::GetSubPath("/r/x/y", ""), "/r/x/y");
}

TEST(FileToolPathsTest, ParentPathDropsSegments) {
  struct Case {
    const char* path;
    int n;
    const char* parent;
  };
  // Segments are cut from the end: "a/b/c" with 2 loses "c" and "b" and leaves "a". A trailing
  // slash does not count as a segment, 0 changes nothing, and running out of segments gives an
  // empty string.
  for (const Case& c :
       {Case{"a/b/c", 1, "a/b"}, Case{"a/b/c", 2, "a"}, Case{"a/b/c", 3, ""}, Case{"a/b/c/", 1, "a/b"},
        Case{"/a", 1, ""}, Case{"a/b", 0, "a/b"}, Case{"", 2, ""}}) {
    EXPECT_EQ(FileTool::GetParentPath(c.path, c.n), c.parent) << c.path << " " << c.n;
  }
}

TEST(FileToolTest, WholeFileReadsAndWrites) {
  ScratchFolder folder;
  LogCapture log;
  const std::string file = folder / "f.bin";
  // Empty content is valid and makes a file of zero bytes.
  EXPECT_TRUE(FileTool::WriteAllBytesSafe(file, ""));
  EXPECT_EQ(fs::file_size(file), 0u);
  EXPECT_TRUE(FileTool::WriteAllTextSafe(file, std::string("\xEF\xBB\xBFtext")));
  EXPECT_EQ(*FileTool::ReadAllTextSafe(file), "\xEF\xBB\xBFtext");  // the byte-order mark stays
  // A null text is refused, unlike an empty one.
  EXPECT_FALSE(FileTool::WriteAllTextSafe(file, std::nullopt));
  // Writing does not make the missing folder; EnsureParentPathExist does that, and must be called
  // first.
  EXPECT_FALSE(FileTool::WriteAllBytesSafe(folder / "missing/f.bin", "x"));
  EXPECT_FALSE(FileTool::ReadAllBytesSafe(folder / "missing.bin"));
  EXPECT_TRUE(log.Contains("Failed to open file: "));
}

TEST(FileToolTest, DeletesCopiesAndMoves) {
  ScratchFolder folder;
  LogCapture log;
  // Deleting what is not there is a success and logs no warning.
  EXPECT_TRUE(FileTool::DeleteFileSafe(folder / "none"));
  EXPECT_TRUE(FileTool::DeleteDirectorySafe(folder / "none"));
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);

  const std::string a = folder.Write("a.txt", "A");
  folder.Write("tree/x/y.txt", "Y");
  EXPECT_TRUE(FileTool::CopyFileSafe(a, folder / "tree/x/y.txt"));  // over an existing file
  EXPECT_EQ(testing::ReadWhole(folder / "tree/x/y.txt"), "A");
  EXPECT_FALSE(FileTool::CopyFileSafe(a, folder / "nowhere/b.txt"));  // does not make folders
  // Copying replaces an existing target, but moving refuses one.
  EXPECT_FALSE(FileTool::MoveFileSafe(a, folder / "tree/x/y.txt"));
  // Moving a missing source succeeds without making the target, so "b.txt" is still free for the
  // real move that follows.
  EXPECT_TRUE(FileTool::MoveFileSafe(folder / "none", folder / "b.txt"));
  EXPECT_TRUE(FileTool::MoveFileSafe(a, folder / "b.txt"));
  EXPECT_FALSE(FileTool::IsFile(a));
  EXPECT_FALSE(FileTool::DeleteFileSafe(folder / "tree"));  // a folder is not a file
  EXPECT_TRUE(FileTool::DeleteDirectorySafe(folder / "tree"));
  EXPECT_FALSE(FileTool::IsDirectory(folder / "tree"));
  EXPECT_TRUE(FileTool::EnsureParentPathExist(folder / "deep/er/f"));
  EXPECT_TRUE(FileTool::IsDirectory(folder / "deep/er"));
  // Puts a file in the folder, so that finding it empty after RecreateDirectory shows that the old
  // content was removed.
  folder.Write("deep/er/f", "x");
  EXPECT_TRUE(FileTool::RecreateDirectory(folder / "deep"));
  EXPECT_TRUE(FileTool::IsDirectoryEmpty(folder / "deep"));
}

TEST(FileToolTest, ListingAndEmptiness) {
  ScratchFolder folder;
  folder.Write("b.txt", "");
  folder.Write("a.lua", "");
  folder.Write("noext", "");
  folder.Write("sub/c.txt", "");
  fs::create_directories(folder / "only/sub");
  using Option = FileTool::SearchOption;
  // "*.*" also takes names without a dot, such as "noext". Results are files only, sorted, and
  // relative to the folder given, whether or not that ends in a slash.
  EXPECT_EQ(*FileTool::ListDir(folder.Path(), "*.*", Option::AllDirectories),
            (std::vector<std::string>{"a.lua", "b.txt", "noext", "sub/c.txt"}));
  EXPECT_EQ(*FileTool::ListDir(folder.Path() + "/", "*.txt", Option::TopDirectoryOnly),
            (std::vector<std::string>{"b.txt"}));
  // The pattern is held against the file name alone, so "sub/c.txt" matches through "c.txt".
  // "noext" fails, as "?" stands for one character and a dot must follow.
  EXPECT_EQ(*FileTool::ListDir(folder.Path(), "?.*", Option::AllDirectories),
            (std::vector<std::string>{"a.lua", "b.txt", "sub/c.txt"}));
  EXPECT_FALSE(FileTool::ListDir(folder / "none", "*", Option::AllDirectories));
  EXPECT_TRUE(FileTool::IsDirectoryEmpty(folder / "only"));  // sub-folders do not count
  // A missing folder is not reported as empty, so a false result does not prove that files exist.
  EXPECT_FALSE(FileTool::IsDirectoryEmpty(folder / "none"));
  EXPECT_FALSE(FileTool::IsDirectoryEmpty(folder.Path()));
}

TEST(FileToolTest, DigestsAgreeWithTheCommandLineTools) {
  ScratchFolder folder;
  const std::string check = folder.Write("check.txt", "123456789");
  std::string big;
  // Cast to a byte, i * 31 passes through all 256 values every 256 steps because 31 is odd. The
  // file thus holds zero bytes and line breaks, which a text-mode read or a C string could spoil.
  for (int i = 0; i < 200000; ++i) big += static_cast<char>(i * 31);
  const std::string bigFile = folder.Write("big.bin", big);
  for (const std::string& file : {check, bigFile}) {
    // The tools print the digest, the file name and a line break; cut keeps the digest and tr
    // drops the break, which would otherwise make the strings differ.
    EXPECT_EQ(*FileTool::GetFileMD5(file), testing::Shell("md5sum " + file + " | cut -c1-32 | tr -d '\\n'"));
    EXPECT_EQ(FileTool::ComputeSHA1(file), testing::Shell("sha1sum " + file + " | cut -c1-40 | tr -d '\\n'"));
  }
  // This is the well-known check value of CRC-32 for the text "123456789".
  EXPECT_EQ(FileTool::ComputeCRC32(check), "cbf43926");
  EXPECT_EQ(FileTool::GetTextCRC32("123456789"), "cbf43926");
  // A missing file gives an empty string from the CRC and SHA-1 helpers, but an empty optional and
  // one warning from GetFileMD5.
  EXPECT_EQ(FileTool::ComputeCRC32(folder / "none"), "");
  EXPECT_EQ(FileTool::ComputeSHA1(folder / "none"), "");
  LogCapture log;
  EXPECT_FALSE(FileTool::GetFileMD5(folder / "none"));
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
  EXPECT_EQ(FileTool::GetTextMD5("version.json"),
            testing::Shell("printf version.json | md5sum | cut -c1-32 | tr -d '\\n'"));
}

TEST(FileToolTest, KeyedCodesAndRandomHex) {
  const std::string key = "key", data = "The quick brown fox jumps over the lazy dog";
  // The code comes as 64 upper-case hex digits for 32 bytes. The signature below is Base64 of 20
  // bytes: 28 characters, with the "=" padding kept.
  EXPECT_EQ(FileTool::GenHMACCode(key, data),
            "F7BC83F430538424B13298E6AA6FB143EF4D59A14946175997479DBC2D1A3CD8");
  const std::string signature = FileTool::GenHMACSignature(key, data);
  EXPECT_EQ(signature, "3nybhbi3iqa8ino29wqQcBydtNk=");
  // Signatures whose Base64 holds "/" and "+" come out with "_" and "-".
  for (int i = 0; i < 64; ++i) {
    // The signature above has neither "_" nor "-", so it says nothing about the replacement. Many
    // different texts are needed to meet the characters that are replaced.
    const std::string text = FileTool::GenHMACSignature(key, std::to_string(i));
    EXPECT_EQ(text.find_first_of("/+"), std::string::npos) << text;
  }
  EXPECT_TRUE(std::all_of(signature.begin(), signature.end(), [](char c) { return c != '/' && c != '+'; }));
  const std::string code = FileTool::GenPNGCryptoCode(8);
  // The argument counts bytes, and each byte becomes two hex digits: 8 gives 16.
  EXPECT_EQ(code.size(), 16u);
  EXPECT_EQ(code.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(FileToolTest, CommandLineTokens) {
  struct Case {
    const char* line;
    std::vector<std::string> tokens;
  };
  // A quote groups words only at the start of a token; inside one, as in d"e, it is an ordinary
  // character. The closing quote ends the token even without a space, so "a"b splits in two. An
  // empty pair gives an empty token, and an unclosed quote runs to the end of the line.
  for (const Case& c : {Case{"a \"b c\"  d\"e", {"a", "b c", "d\"e"}}, Case{"", {}}, Case{"  ", {}},
                        Case{"x \"\" y", {"x", "", "y"}}, Case{"run \"open end", {"run", "open end"}},
                        Case{"\"a\"b", {"a", "b"}}}) {
    EXPECT_EQ(FileTool::SplitCommandLineToList(c.line), c.tokens) << c.line;
  }
  const CommandLineTokens tokens = FileTool::SplitCommandLine("p q");
  EXPECT_EQ(std::vector<std::string>(tokens.begin(), tokens.end()), (std::vector<std::string>{"p", "q"}));
  EXPECT_EQ(std::vector<std::string>(tokens.begin(), tokens.end()).size(), 2u);  // walked again
}

TEST(FileToolTest, AudioSamplesRoundTripAsOneChannel) {
  // Three samples in each of two channels make six floats.
  Ref<engine::AudioClip> clip = engine::AudioClip::Create("mic", 3, 2, 22050, false);
  const std::vector<float> samples = {0.5f, -0.25f, 1.0f, -1.0f, 0.0f, 0.125f};
  clip->SetData(samples, 0);
  const std::string text = FileTool::AudioToByte(clip);
  // Four bytes for each of the six floats, 24 in all, with no header: name, channel count and
  // frequency are not carried in the text.
  EXPECT_EQ(FileTool::DecodeBase64(text).size(), 4u * 3 * 2);
  Ref<engine::AudioClip> back = FileTool::ByteToAudio(text + "");
  EXPECT_EQ(back->Name(), "RecordClip");
  // Without a header the reader uses fixed values, so the two channels come back as one of twice
  // the length. The sample values survive, but the layout and the rate of 22050 do not.
  EXPECT_EQ(back->samples(), 6);
  EXPECT_EQ(back->channels(), 1);
  EXPECT_EQ(back->frequency(), 44100);
  std::vector<float> read(6);
  back->GetData(read, 0);
  EXPECT_EQ(read, samples);
  // Six bytes hold one whole float; the two left over are dropped.
  EXPECT_EQ(FileTool::ByteToAudio(FileTool::EncodeBase64(std::string(6, '\0')))->samples(), 1);
}

TEST(FileToolTest, DirectoryDigestsByRelativePath) {
  ScratchFolder folder;
  folder.Write("a.txt", "a");
  folder.Write("sub/b.txt", "b");
  const auto all = FileTool::GetDirectoryFileMD5(folder.Path(), true);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all.at("sub/b.txt"), FileTool::GetTextMD5("b"));
  // Without recursion only "a.txt" is counted, not the file in "sub".
  EXPECT_EQ(FileTool::GetDirectoryFileMD5(folder.Path(), false).size(), 1u);
  // An empty folder name throws instead of giving an empty map.
  EXPECT_THROW(FileTool::GetDirectoryFileMD5("", true), ArgumentError);
}

// The two folders overlap in "a.txt" only. "sub/b.txt" is new to the destination, "keep.txt"
// exists only there, and "empty/deeper" holds no file.
class MergeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source.Write("a.txt", "new a");
    source.Write("sub/b.txt", "new b");
    fs::create_directories(source / "empty/deeper");
    destination.Write("a.txt", "old a");
    destination.Write("keep.txt", "kept");
  }
  ScratchFolder source, destination;
};

TEST_F(MergeTest, ReplacingMergeOverwritesAndSkipsEmptyFolders) {
  EXPECT_TRUE(FileTool::MergeDirectory(source.Path() + "/", destination.Path(), true));
  EXPECT_EQ(testing::ReadWhole(destination / "a.txt"), "new a");
  EXPECT_EQ(testing::ReadWhole(destination / "sub/b.txt"), "new b");
  EXPECT_EQ(testing::ReadWhole(destination / "keep.txt"), "kept");
  // Folders are made only for the files that go into them, so a branch without files leaves
  // nothing behind.
  EXPECT_FALSE(fs::exists(destination / "empty"));
  // No temporary file is left beside what was copied.
  EXPECT_EQ(FileTool::ListDir(destination.Path(), "*", FileTool::SearchOption::AllDirectories)->size(), 3u);
}

TEST_F(MergeTest, KeepingMergeCountsExistingFilesAsFailures) {
  LogCapture log;
  // One file that cannot be copied does not stop the merge: "a.txt" is kept and fails, "sub/b.txt"
  // still arrives, and the result is false because of the one failure in two.
  EXPECT_FALSE(FileTool::MergeDirectory(source.Path(), destination.Path(), false));
  EXPECT_EQ(testing::ReadWhole(destination / "a.txt"), "old a");
  EXPECT_EQ(testing::ReadWhole(destination / "sub/b.txt"), "new b");
  EXPECT_TRUE(log.Contains("MergeDirectory Failed, total 2, failed 1"));
  EXPECT_FALSE(FileTool::MergeDirectory(source / "none", destination.Path(), true));
}

TEST_F(MergeTest, BackgroundMergeReportsOnTheMainThread) {
  int calls = 0;
  bool result = false;
  auto merge = MakeRef<MergeDirectory>(source.Path(), destination.Path(),
                                       MergeDirectory::Callback::FromCallable([&](bool ok) {
                                         ++calls;
                                         result = ok;
                                       }));
  EXPECT_EQ(merge->GetProgress(), 0.0f);
  // With replacing off, the existing "a.txt" counts as a failure, which makes the result false
  // below. Progress still reaches 1, as it does not depend on success.
  merge->replace(false);
  merge->Start();
  merge->Start();  // one job only
  // The callback never runs inside Start; it waits until the main thread is drained.
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(testing::DrainUntil([&] { return calls > 0; }));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(result);
  EXPECT_EQ(merge->GetProgress(), 1.0f);
  EXPECT_FALSE(merge->isRunning());

  // A missing source ends at once: nothing was merged, which is a failure.
  bool missingResult = true;
  auto missing =
      MakeRef<MergeDirectory>(source / "none", destination.Path(),
                              MergeDirectory::Callback::FromCallable([&](bool ok) { missingResult = ok; }));
  // The result variable starts as true, so false can only have come from the callback.
  missing->Start();
  ASSERT_TRUE(testing::DrainUntil([&] { return !missing->isRunning(); }));
  EXPECT_FALSE(missingResult);
}

TEST_F(MergeTest, StoppedMergeNeverReports) {
  int calls = 0;
  auto merge = MakeRef<MergeDirectory>(source.Path(), destination.Path(),
                                       MergeDirectory::Callback::FromCallable([&](bool) { ++calls; }));
  // Stop comes before Start and still holds: the later Start neither reports nor changes "a.txt".
  merge->Stop();
  merge->Start();
  // Waits until the test holds the last reference, so no job is left that could still call back.
  ASSERT_TRUE(testing::DrainUntil([&] { return merge.Get()->RefCount() == 1; }));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(testing::ReadWhole(destination / "a.txt"), "old a");
}

}  // namespace
}  // namespace quillon
