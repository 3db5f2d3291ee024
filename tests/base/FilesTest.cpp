/*
 * Checks path joining below a root, and whole-file reads and writes on a real temporary folder.
 * The JoinChecked table is purely about path text, so its root need not exist. The FilesTest cases
 * write with WriteFileAtomic, read back with ReadFile and list folders with NamesIn, so that
 * leftover temporary files show up as well as wrong contents.
 */
#include "base/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace quillon {
namespace {

namespace fs = std::filesystem;

TEST(JoinChecked, KeepsNamesInsideTheRoot) {
  const fs::path root = "/data/root";
  struct Case {
    std::string relative;
    const char* expected;  // below root; nullptr when rejected
  };
  // Parent steps are judged by depth, not simply refused. "a/../b" goes down one and up one and
  // yields "b", while "a/../../x" is already back at the root when its second ".." would leave it.
  // Backslashes separate names just as slashes do, so the same escapes are tried in both
  // spellings.
  for (const Case& c : {
           Case{"a/b", "a/b"},
           Case{"a/./b", "a/b"},
           Case{"a//b/", "a/b"},
           Case{"a/../b", "b"},
           Case{"a\\b", "a/b"},
           Case{"...", "..."},
           Case{"", ""},
           Case{".", ""},
           Case{"a/..", ""},
           Case{"..", nullptr},
           Case{"../x", nullptr},
           Case{"a/../../x", nullptr},
           Case{"a/b/../../..", nullptr},
           Case{"a\\..\\..\\x", nullptr},
           Case{"/etc", nullptr},
           Case{"\\etc", nullptr},
           Case{"//server/share", nullptr},
           Case{"\\\\server\\share", nullptr},
           Case{"C:/x", nullptr},
           Case{"c:x", nullptr},
           Case{"C:\\x", nullptr},
           Case{std::string("a\0b", 3), nullptr},
       }) {
    const std::optional<fs::path> joined = JoinChecked(root, c.relative);
    if (c.expected == nullptr) {
      EXPECT_FALSE(joined.has_value()) << c.relative << " gave " << joined.value_or("");
    } else {
      ASSERT_TRUE(joined.has_value()) << c.relative;
      // An empty expectation means the root itself. Appending an empty path would add a trailing
      // separator, and the result would no longer compare equal to root.
      EXPECT_EQ(*joined, *c.expected ? root / c.expected : root) << c.relative;
    }
  }
}

// Gives each test its own empty folder and removes it with everything inside afterwards, so tests
// cannot see each other's files.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "quillon-files-XXXXXX";
    // mkdtemp overwrites the trailing X characters in place, so folder_ may be set only after the
    // call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Directory iteration has no specified order. The callers expect at most one name; a test with
  // several would have to sort first.
  std::vector<std::string> NamesIn(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
  }

  fs::path folder_;
};

TEST_F(FilesTest, WriteFileAtomicCreatesFoldersAndReplacesWithoutLeftovers) {
  const fs::path file = folder_ / "deep" / "er" / "save.bin";
  // The explicit length of 15 keeps the bytes after the embedded zero, which a plain C string
  // conversion would cut off after "first".
  const std::string binary("first\0with\xFFzero", 15);
  ASSERT_TRUE(WriteFileAtomic(file, binary));
  EXPECT_EQ(ReadFile(file), binary);

  ASSERT_TRUE(WriteFileAtomic(file, "second"));
  EXPECT_EQ(ReadFile(file), "second");
  ASSERT_TRUE(WriteFileAtomic(file, ""));
  EXPECT_EQ(ReadFile(file), "");  // empty, not missing
  // A single name proves that three successive writes left no temporary file beside the target.
  EXPECT_EQ(NamesIn(file.parent_path()), std::vector<std::string>{"save.bin"});
}

TEST_F(FilesTest, WriteFileAtomicKeepsTheOldFilesMode) {
  const fs::path file = folder_ / "secret";
  ASSERT_TRUE(WriteFileAtomic(file, "one"));
  // Narrows the mode between the writes, so the second write has to carry it over to the
  // replacement file.
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  ASSERT_TRUE(WriteFileAtomic(file, "two"));
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The mask drops the file type bits and keeps the permission bits.
  EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST_F(FilesTest, WriteFileAtomicFailsCleanly) {
  // A folder where the file should be: the rename fails and the folder stays as it was.
  const fs::path occupied = folder_ / "occupied";
  // Writing "inner" also creates "occupied" as a folder, which the next write then finds in its
  // way.
  ASSERT_TRUE(WriteFileAtomic(occupied / "inner", "kept"));
  EXPECT_FALSE(WriteFileAtomic(occupied, "lost"));
  EXPECT_EQ(ReadFile(occupied / "inner"), "kept");

  // A file where a parent folder should be.
  EXPECT_FALSE(WriteFileAtomic(occupied / "inner" / "child", "lost"));
  EXPECT_EQ(ReadFile(occupied / "inner"), "kept");

  // Neither failed write may leave a temporary file, in the parent folder or in the occupied one.
  std::vector<std::string> names = NamesIn(folder_);
  EXPECT_EQ(names, std::vector<std::string>{"occupied"});
  EXPECT_EQ(NamesIn(occupied), std::vector<std::string>{"inner"});
}

TEST_F(FilesTest, ReadFileFailsOnMissingFilesAndFolders) {
  EXPECT_EQ(ReadFile(folder_ / "missing"), std::nullopt);
  // A folder gives the same empty optional as a missing file, unlike an empty file, which gives an
  // empty string.
  EXPECT_EQ(ReadFile(folder_), std::nullopt);
  const std::string large(300000, 'q');  // larger than one read
  ASSERT_TRUE(WriteFileAtomic(folder_ / "large", large));
  EXPECT_EQ(ReadFile(folder_ / "large"), large);
}

}  // namespace
}  // namespace quillon
