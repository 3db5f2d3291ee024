/*
 * Feeds the plain-text file list through parsing, saving and comparison. Each file takes three
 * lines (path, digest, size), and the parsed list is keyed by path, so the tests look entries up
 * by path and count what remains.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "base/Error.h"
#include "content/package/HotUpdateFileParse.h"

namespace quillon {
namespace {

using testing::LogCapture;

TEST(FileListTest, ParsesGroupsOfThreeLines) {
  LogCapture log;
  // Trimming turns " a.txt " into "a.txt", so the first and third groups share a key and three
  // groups leave two entries.
  const CachedFileList list =
      HotUpdateFileParse::ParseText(" a.txt \nAAA\n 12 \nb\nBBB\n12a\na.txt\nCCC\n3\n");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.at("a.txt"), (CachedFileInfo{"a.txt", "CCC", 3, "", ""}));  // the later entry wins
  EXPECT_EQ(list.at("b").fileSize, 0);                                       // not a number
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);                          // the final "\n" is no group

  // Line numbers in the error count from zero: "b" is the fourth line, reported as 3, and its
  // unfinished group is dropped.
  const CachedFileList cut = HotUpdateFileParse::ParseText("a\nm\n1\nb");
  EXPECT_EQ(cut.size(), 1u);
  EXPECT_TRUE(log.Contains("Failed parse for line: 3, b, "));
  EXPECT_TRUE(HotUpdateFileParse::ParseText("\n\n\nx\ny\n4").contains("x"));  // an empty path skips its group
}

TEST(FileListTest, SavesInPathOrderAndReadsBack) {
  testing::ScratchFolder folder;
  CachedFileList list;
  list.insert_or_assign("b", CachedFileInfo{"b", "bb", 2, "/somewhere", "http://x"});
  list.insert_or_assign("a", CachedFileInfo{"a", "aa", 1, "", ""});
  HotUpdateFileParse::SaveFile(folder / "files.txt", list);
  // The last two fields are not written, so they read back empty.
  EXPECT_EQ(testing::ReadWhole(folder / "files.txt"), "a\naa\n1\nb\nbb\n2\n");
  const auto back = HotUpdateFileParse::ParseFile(folder / "files.txt");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->at("b"), (CachedFileInfo{"b", "bb", 2, "", ""}));
  EXPECT_FALSE(HotUpdateFileParse::ParseFile(folder / "none.txt"));
  EXPECT_THROW(HotUpdateFileParse::SaveFile(folder / "f/../../../../../proc/none/files.txt", list), Error);
}

TEST(FileListTest, DifferingFilesInTheFirstListsOrder) {
  // "c" is absent from the second list and "b" has another digest; "a" matches and drops out.
  const CachedFileList cached = HotUpdateFileParse::ParseText("c\nz\n1\na\nx\n1\nb\ny\n1\n");
  const CachedFileList package = HotUpdateFileParse::ParseText("a\nx\n1\nb\nz\n1\n");
  const std::vector<CachedFileInfo> differ = HotUpdateFileParse::GetDifferFiles(cached, package);
  ASSERT_EQ(differ.size(), 2u);
  EXPECT_EQ(differ[0].path, "c");
  EXPECT_EQ(differ[1].path, "b");
}

}  // namespace
}  // namespace quillon
