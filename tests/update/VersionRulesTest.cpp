/*
 * Checks the rules that decide on an update without any network or files: comparing versions,
 * reading version lists, filling and rotating URLs, and filtering file names. The tests share no
 * state, and most go through a table of inputs and expected results.
 */
#include <gtest/gtest.h>

#include "update/ContentNames.h"
#include "update/UpdateVersionData.h"
#include "update/UrlHolder.h"

namespace quillon {
namespace {

TEST(VersionRules, ComparisonAndTextForms) {
  const VersionInfo local = VersionInfo::FromText("0.507.14778");
  // A rise in either of the first two numbers means a new build, a rise in the third alone an
  // update. An older version changes nothing, even when its third number is larger, as in
  // 0.506.99999.
  const std::pair<const char*, VersionState> cases[] = {
      {"0.507.14779", VersionState::NeedUpdate}, {"0.508.0", VersionState::NewBuild},
      {"0.506.99999", VersionState::NoChange},   {"1.0.0", VersionState::NewBuild},
      {"0.507.14778", VersionState::NoChange},   {"", VersionState::NoChange}};
  for (const auto& [latest, state] : cases)
    EXPECT_EQ(CompareVersion(local, VersionInfo::FromText(latest)), state) << latest;

  // Reading stops at the first part that is not a number, and the rest stay 0: "1.y.3" loses its 3
  // as well.
  const std::pair<const char*, const char*> texts[] = {
      {"1.2", "1.2.0"}, {"x.2.3", "0.0.0"}, {"1.y.3", "1.0.0"}, {" 3.4.5 ", "3.4.5"}};
  for (const auto& [text, read] : texts) EXPECT_EQ(VersionInfo::FromText(text).ToText(), read) << text;
  // Parts compare as numbers: 2 is below 10, though as text "10" would come first.
  EXPECT_EQ(VersionInfo::FromText("0.1.2").CompareTo(VersionInfo::FromText("0.1.10")), -1);
}

TEST(VersionRules, VersionListsInBothFormsNewestFirst) {
  const UpdateVersionData lines = UpdateVersionData::Parse("0.1.3\n0.1.2\n");
  // The newline at the end leaves an empty third line, which becomes a patch of version 0.0.0.
  ASSERT_EQ(lines.patches.size(), 3u);
  EXPECT_EQ(lines.version, "0.1.3");
  EXPECT_EQ(lines.patches[2].versionInfo.ToText(), "0.0.0");

  const UpdateVersionData json = UpdateVersionData::Parse(
      R"({"version": "0.1.3", "patches": [{"v": "0.1.3", "s": 12, "m": "ab"}, {"v": "0.1.2"}]})");
  ASSERT_EQ(json.patches.size(), 2u);
  EXPECT_EQ(json.patches[0].s, 12);
  EXPECT_EQ(json.patches[0].m, "ab");
  EXPECT_EQ(json.patches[1].versionInfo.resource, 2);
  EXPECT_TRUE(UpdateVersionData::Parse("{not json").patches.empty());
}

TEST(VersionRules, UrlHoldersRotateOnceAndNeverStartAtTheLast) {
  // Repeated so that the check does not hang on the start index of a single holder.
  for (int round = 0; round < 50; ++round) {
    UrlHolder three({"a/{0}", "b/{1}", "c/{2}"}, true);
    EXPECT_NE(three.startIndex, 2);
    const int start = three.startIndex;
    EXPECT_TRUE(three.Next());
    EXPECT_TRUE(three.Next());
    // With three addresses there are two others to try; the third call reports the end and leaves
    // the index back at the start.
    EXPECT_FALSE(three.Next());
    EXPECT_EQ(three.index, start);
  }
  UrlHolder one({"http://h/{1}/AssetBundles/{2}?c={0}&x={3}"}, true);
  // The arguments fill {0}, {1} and {2} by number, wherever they stand; {3} has no argument and
  // stays as it is.
  EXPECT_EQ(one.Get("zv", "linux", "version.txt"), "http://h/linux/AssetBundles/version.txt?c=zv&x={3}");
  EXPECT_FALSE(one.Next());
}

TEST(VersionRules, OnlyPlainRelativeNamesFromTheServerPass) {
  for (const char* good : {"a.txt", "77/77181201907de6a4137437dd2df58dca.qv", "0.507.14779.zip", "a/b.c/d"})
    EXPECT_TRUE(ContentNames::IsSafe(good)) << good;
  // Besides absolute paths, parent steps and empty parts, the staging folder's seal name is
  // refused at any depth, since a file so named would pass for the seal.
  for (const char* bad : {"", "/etc/passwd", "\\x", "a/../../b", "..\\b", "a/..", "c:x", "a\nb", "a//b",
                          "waiting-patch.txt", "x/waiting-patch.txt", "./a", "a/"})
    EXPECT_FALSE(ContentNames::IsSafe(bad)) << bad;
}

}  // namespace
}  // namespace quillon
