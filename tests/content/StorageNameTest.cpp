/*
 * Fixes how logical paths turn into names on disk. TryEncryptPath normalises a path and spares
 * excluded names, while EncryptPath only lower-cases before hashing. Two global switches choose
 * the mapping, so the fixture turns both on for each test and resets them afterwards.
 */
#include <gtest/gtest.h>

#include <regex>

#include "ContentTestSupport.h"
#include "content/files/FileSystem.h"
#include "content/files/FileTool.h"
#include "content/files/PathEncryption.h"
#include "content/files/StorageName.h"
#include "core/config/GameConfig.h"

namespace quillon {
namespace {

class StorageNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetContentConfig();
    GameConfig::enableAssetBundle = true;
    GameConfig::enableEncryptPath = true;
  }
  void TearDown() override { testing::ResetContentConfig(); }
};

TEST_F(StorageNameTest, NamesAreTheDigestSpreadOverTwoDigitFolders) {
  // Empty and non-ASCII paths get a name too. A digest starting with "ab" is stored in folder "ab"
  // under the full digest.
  for (const char* path : {"a/b.txt", "deps.json", "", "ünï/x"}) {
    const std::string name = StorageNameOf(path);
    const std::string digest = FileTool::GetTextMD5(path);
    EXPECT_TRUE(std::regex_match(name, std::regex("[0-9a-f]{2}/[0-9a-f]{32}\\.qv"))) << name;
    EXPECT_EQ(name, digest.substr(0, 2) + "/" + digest + ".qv");
  }
}

TEST_F(StorageNameTest, TryEncryptPathNormalisesAndKeepsExcludedNamesPlain) {
  EXPECT_EQ(PathEncryption::TryEncryptPath("version.json"), "version.json");
  EXPECT_EQ(PathEncryption::TryEncryptPath("Version.JSON"), "version.json");
  EXPECT_EQ(PathEncryption::TryEncryptPath("FILES.TXT"), "files.txt");
  const std::string name = StorageNameOf("a/b.txt");
  EXPECT_EQ(PathEncryption::TryEncryptPath("a\\b.txt"), name);
  // Case, slash direction and a trailing slash vanish before hashing, so these spellings share one
  // name.
  EXPECT_EQ(PathEncryption::TryEncryptPath("A/b.txt/"), name);
  PathEncryption::Init();  // no exclude file: the built-in names stay
  EXPECT_EQ(PathEncryption::TryEncryptPath("version.json"), "version.json");
}

TEST_F(StorageNameTest, EncryptPathOnlyLowerCasesAndIgnoresExcludes) {
  EXPECT_EQ(PathEncryption::EncryptPath("version.json"), StorageNameOf("version.json"));
  EXPECT_NE(PathEncryption::EncryptPath("a\\b.txt"), PathEncryption::EncryptPath("a/b.txt/"));
  EXPECT_NE(PathEncryption::EncryptPath("a/b.txt/"), PathEncryption::EncryptPath("a/b.txt"));
  EXPECT_EQ(PathEncryption::EncryptPath("A/B.txt"), StorageNameOf("a/b.txt"));
  EXPECT_FALSE(PathEncryption::NeedEncrypt("FILES.TXT"));
  // Exclusion compares the whole path: "files.txt" is spared at the root, not inside a folder.
  EXPECT_TRUE(PathEncryption::NeedEncrypt("x\\files.txt"));
}

TEST_F(StorageNameTest, SwitchesChooseTheMapping) {
  // With hashing off, both calls still lower-case, but only TryEncryptPath turns the backslash.
  GameConfig::enableEncryptPath = false;
  EXPECT_EQ(PathEncryption::TryEncryptPath("Config\\A.TXT"), "config/a.txt");
  EXPECT_EQ(PathEncryption::EncryptPath("Config\\A.TXT"), "config\\a.txt");
  // With both switches off, paths pass through untouched, capitals and backslashes included.
  GameConfig::enableAssetBundle = false;
  EXPECT_EQ(PathEncryption::TryEncryptPath("Config\\A.TXT"), "Config\\A.TXT");
  EXPECT_EQ(PathEncryption::EncryptPath("Config\\A.TXT"), "Config\\A.TXT");
}

}  // namespace
}  // namespace quillon
