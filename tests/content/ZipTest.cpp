/*
 * Checks FilesToZip's packing and unpacking against Python's zipfile module and the unzip tool, so
 * that a mistake shared by packer and unpacker still shows. Each test has its own ScratchFolder
 * and joins its paths into shell commands without escaping, which relies on a folder path free of
 * spaces and shell characters. Failures arrive as false with a log message, as nullopt from
 * ReadEntry, or as an IOError from ToZip. A LogCapture has to exist before the call whose messages
 * are examined.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ContentTestSupport.h"
#include "base/Error.h"
#include "content/files/FileTool.h"
#include "content/files/FilesToZip.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;
using testing::ScratchFolder;
using testing::Shell;

/// The entry names of an archive as the command-line tool lists them.
std::string Entries(const std::string& zip) {
  // Names come out in archive order, so a comparison also checks the order of entries. print adds
  // the newline that every expected string ends with; an archive without entries gives "\n" alone.
  return Shell(
      "python3 -c 'import sys,zipfile; print(\"|\".join(zipfile.ZipFile(sys.argv[1]).namelist()))' " + zip);
}

TEST(ZipTest, MakeZipOfAFolderKeepsRelativeNamesThatUnzipReads) {
  ScratchFolder folder;
  folder.Write("in/a/b.txt", "bee");
  folder.Write("in/c.txt", "sea");
  folder.Write("in/ünï/cödé.txt", "utf");
  const std::string zip = folder / "out.zip";
  ASSERT_TRUE(FilesToZip::MakeZip(folder / "in", zip, 6));
  // Python reads an entry name as UTF-8 only if the entry's flag says so, and as code page 437
  // otherwise, so the third name also proves that flag.
  EXPECT_EQ(Entries(zip), "a/b.txt|c.txt|ünï/cödé.txt\n");
  EXPECT_EQ(Shell("unzip -p " + zip + " a/b.txt"), "bee");
  Shell("unzip -tq " + zip);  // integrity check of the command-line tool

  // The second archive has another file name, so equal bytes also show that the output path
  // doesn't enter the archive.
  const std::string copy = folder / "copy.zip";
  ASSERT_TRUE(FilesToZip::MakeZip(folder / "in", copy, 6));
  EXPECT_EQ(testing::ReadWhole(zip), testing::ReadWhole(copy));  // the same files give the same bytes

  ASSERT_TRUE(FilesToZip::UnzipFile(zip, folder / "back"));
  EXPECT_EQ(testing::ReadWhole(folder / "back/ünï/cödé.txt"), "utf");
  EXPECT_EQ(testing::ReadWhole(folder / "back/c.txt"), "sea");
}

TEST(ZipTest, MakeZipOfOneFileAndOfNothing) {
  ScratchFolder folder;
  folder.Write("x/y/f.txt", "f");
  const std::string zip = folder / "one.zip";
  // A single file is stored under its bare name: x/y/ is dropped, where a packed folder keeps
  // paths relative to itself.
  ASSERT_TRUE(FilesToZip::MakeZip(folder / "x/y/f.txt", zip, 0));
  EXPECT_EQ(Entries(zip), "f.txt\n");
  EXPECT_NE(Shell("unzip -v " + zip).find("Stored"), std::string::npos);  // level 0 stores

  fs::create_directories(folder / "empty");
  LogCapture log;
  // The output path still holds one.zip from above, so an empty source must be noticed before the
  // output is opened for writing.
  EXPECT_FALSE(FilesToZip::MakeZip(folder / "empty", zip, 6));
  EXPECT_TRUE(log.Contains("Direction is empty: " + (folder / "empty")));
  EXPECT_EQ(Entries(zip), "f.txt\n");  // the old archive is untouched
  EXPECT_FALSE(FilesToZip::MakeZip(folder / "none", zip, 6));
  EXPECT_TRUE(log.Contains("Path not exist: "));
}

TEST(ZipTest, ToZipFlattensFoldersAndSkipsMissingFiles) {
  ScratchFolder folder;
  const std::vector<std::string> files = {folder.Write("a/one.txt", "1"), folder.Write("b/two.txt", "2"),
                                          folder / "missing.txt"};
  const std::string zip = folder / "flat.zip";
  FilesToZip::ToZip(files, zip, 9);
  EXPECT_EQ(Entries(zip), "one.txt|two.txt\n");
  // Without folders both sources would be called one.txt; the clash throws instead of storing two
  // entries of one name.
  EXPECT_THROW(FilesToZip::ToZip({files[0], folder.Write("c/one.txt", "3")}, zip, 9), IOError);
  // Unlike MakeZip on an empty folder, ToZip with nothing to pack still replaces the output.
  FilesToZip::ToZip({folder / "missing.txt"}, zip, 9);
  EXPECT_EQ(Entries(zip), "\n");  // a valid archive without entries
}

TEST(ZipTest, UnzipReplacesFilesAndTakesBackslashesAsSeparators) {
  ScratchFolder folder;
  const std::string zip = folder / "win.zip";
  // Four backslashes here are two in the Python text and one in the stored name, so the entry is
  // dir\sub\f.txt.
  Shell(
      "python3 -c 'import zipfile; z=zipfile.ZipFile(\"" + zip +
      "\",\"w\"); z.writestr(\"dir\\\\sub\\\\f.txt\",\"new\"); z.writestr(\"top.txt\",\"top\"); z.close()'");
  folder.Write("out/top.txt", "old");
  ASSERT_TRUE(FilesToZip::UnzipFile(zip, folder / "out"));
  EXPECT_EQ(testing::ReadWhole(folder / "out/dir/sub/f.txt"), "new");
  EXPECT_EQ(testing::ReadWhole(folder / "out/top.txt"), "top");
}

TEST(ZipTest, HostileArchivesWriteNothingOutsideTheirFolder) {
  ScratchFolder folder;
  struct Case {
    const char* label;
    std::string script;  // writes the archive named by sys.argv[1]
  };
  // These scripts run inside the shell's double quotes, which halve the backslashes once more, so
  // the second case stores a\..\..\escaped.txt. The link case marks its entry as made on Unix with
  // a symlink's mode in the upper 16 bits; its content is the link's target.
  const std::vector<Case> cases = {
      {"climbing", "z.writestr('ok.txt','ok'); z.writestr('../escaped.txt','x')"},
      {"backslash climbing", "z.writestr('a\\\\..\\\\..\\\\escaped.txt','x')"},
      {"absolute", "z.writestr('" + (folder / "escaped.txt") + "','x')"},
      {"link",
       "i=zipfile.ZipInfo('link'); i.create_system=3; i.external_attr=(0o120777<<16); "
       "z.writestr(i,'" +
           folder.Path() + "')"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string zip = folder / "hostile.zip";
    Shell("python3 -c \"import sys,zipfile; z=zipfile.ZipFile(sys.argv[1],'w'); " + c.script +
          "; z.close()\" " + zip);
    // A new capture per round makes the count below mean exactly one error for this archive.
    LogCapture log;
    EXPECT_FALSE(FilesToZip::UnzipFile(zip, folder / "out/inner"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    // From out/inner, "../escaped.txt" and "a/../../escaped.txt" both lead to out/escaped.txt; the
    // absolute case names the file directly under the scratch folder.
    EXPECT_FALSE(fs::exists(folder / "escaped.txt"));
    EXPECT_FALSE(fs::exists(folder / "out/escaped.txt"));
    // is_symlink looks at the link itself, where exists would follow it to its target.
    EXPECT_FALSE(fs::is_symlink(folder / "out/inner/link"));
  }
}

TEST(ZipTest, AnEntryPastItsLimitStopsTheUnzipAndLeavesNoFileOfItself) {
  ScratchFolder folder;
  const std::string zip = folder / "bomb.zip";
  Shell(
      "python3 -c \"import sys,zipfile; z=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED); "
      "z.writestr('small.txt','0123456789'); z.writestr('big.bin',bytes(1<<20)); z.close()\" " +
      zip);
  // Every entry but big.bin gets 10 bytes, exactly the size of small.txt, so a limit has to be
  // inclusive.
  const auto limits = [](uint64_t big) {
    return [big](const std::string& name) { return name == "big.bin" ? big : uint64_t{10}; };
  };
  LogCapture log;
  EXPECT_FALSE(FilesToZip::UnzipFileWithLimits(zip, folder / "out", limits(1000)));
  EXPECT_TRUE(log.Contains("big.bin unpacks to more than 1000 bytes"));
  // Entries finished before the failing one stay on disk; only the entry that broke its limit is
  // removed.
  EXPECT_EQ(testing::ReadWhole(folder / "out/small.txt"), "0123456789");
  EXPECT_FALSE(fs::exists(folder / "out/big.bin"));
  EXPECT_TRUE(FilesToZip::UnzipFileWithLimits(zip, folder / "out", limits(1 << 20)));  // exactly its size
  EXPECT_EQ(fs::file_size(folder / "out/big.bin"), 1u << 20);

  EXPECT_EQ(FilesToZip::ReadEntry(zip, "small.txt", 10), "0123456789");
  // nullopt stands for an entry over the limit as well as for a missing one, so the result alone
  // doesn't tell them apart.
  EXPECT_EQ(FilesToZip::ReadEntry(zip, "small.txt", 9), std::nullopt);
  EXPECT_EQ(FilesToZip::ReadEntry(zip, "none.txt", 10), std::nullopt);
}

TEST(ZipTest, AnEntryNeverUnpacksPastTheSizeItsArchiveStates) {
  ScratchFolder folder;
  // first.txt comes first so that the second match of each signature is lie.bin's header. The
  // uncompressed size sits at byte 22 of a local header and byte 24 of a central one.
  const std::string zip = folder / "liar.zip";
  // Both headers of the entry state 1000 bytes; its deflated data holds 1 MiB, and its CRC is the data's.
  const std::string script = R"(
import struct, sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('first.txt', 'first')
    z.writestr('lie.bin', bytes(1 << 20))
data = bytearray(open(sys.argv[1], 'rb').read())
for signature, offset in ((b'PK\x03\x04', 22), (b'PK\x01\x02', 24)):
    at = data.find(signature, data.find(signature) + 1)
    struct.pack_into('<I', data, at + offset, 1000)
open(sys.argv[1], 'wb').write(data)
print(zipfile.ZipFile(sys.argv[1]).getinfo('lie.bin').file_size)
)";
  folder.Write("liar.py", script);
  // Confirms that the patch landed: zipfile takes this size from the central directory.
  ASSERT_EQ(Shell("python3 " + (folder / "liar.py") + " " + zip), "1000\n");
  LogCapture log;
  EXPECT_FALSE(FilesToZip::UnzipFile(zip, folder / "out"));
  EXPECT_TRUE(log.Contains("lie.bin unpacks to more than 1000 bytes"));
  EXPECT_EQ(testing::ReadWhole(folder / "out/first.txt"), "first");
  EXPECT_FALSE(fs::exists(folder / "out/lie.bin"));
  // A looser limit of the caller's does not lift the archive's own.
  const auto loose = [](const std::string&) { return uint64_t{1} << 30; };
  // The smaller limit counts: 1 GiB from the caller against 1000 bytes stated leaves 1000.
  EXPECT_FALSE(FilesToZip::UnzipFileWithLimits(zip, folder / "out", loose));
  EXPECT_FALSE(fs::exists(folder / "out/lie.bin"));
  EXPECT_EQ(FilesToZip::ReadEntry(zip, "lie.bin", UINT64_MAX), std::nullopt);
}

TEST(ZipTest, DamagedArchiveFailsWithAnError) {
  ScratchFolder folder;
  folder.Write("in/a.txt", std::string(5000, 'a'));
  const std::string zip = folder / "d.zip";
  ASSERT_TRUE(FilesToZip::MakeZip(folder / "in", zip, 9));
  std::string bytes = testing::ReadWhole(zip);
  // A zip's directory and end record are at the end of the file, so cutting off the second half
  // loses the end record.
  bytes.resize(bytes.size() / 2);
  folder.Write("d.zip", bytes);
  LogCapture log;
  EXPECT_FALSE(FilesToZip::UnzipFile(zip, folder / "out"));
  EXPECT_FALSE(FilesToZip::UnzipFile(folder / "none.zip", folder / "out"));
  EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
}

}  // namespace
}  // namespace quillon
