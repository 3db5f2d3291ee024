/*
 * Builds one small bundle in memory and checks that its index reads back as written, then that
 * copies cut short, changed in one byte or extended are refused. Both tests start from
 * SampleBundle, and ReadBundleIndex reports a refusal as an empty optional, not an exception.
 */
#include "platform/engine/assets/BundleFile.h"

#include <gtest/gtest.h>

#include "base/Error.h"

namespace quillon::engine {
namespace {

std::string SampleBundle() {
  BundleWriter writer("ui");
  writer.AddDependency("shared");
  // The backslash and the capitals are folded on the way in: the index lists this entry as
  // ui/updater.prefab.
  writer.Add("UI\\Updater.prefab", "Engine.Template", "{\"objects\": []}");
  writer.Add("texts/hello.txt", "Engine.TextAsset", std::string("hi\0there", 8));
  writer.Add("empty.bytes", "Engine.TextAsset", "");
  return writer.Bytes();
}

TEST(BundleFile, WritesAndReadsItsTable) {
  const std::string file = SampleBundle();
  EXPECT_EQ(file, SampleBundle());  // reproducible byte for byte
  const auto index = ReadBundleIndex(file);
  ASSERT_TRUE(index.has_value());
  EXPECT_EQ(index->name, "ui");
  EXPECT_EQ(index->dependencies, std::vector<std::string>{"shared"});
  ASSERT_EQ(index->entries.size(), 3u);
  EXPECT_EQ(index->entries[0].name, "ui/updater.prefab");
  EXPECT_EQ(index->entries[1].type, "Engine.TextAsset");
  // Offsets count from the start of the file, and the explicit length of 8 keeps the zero byte
  // from ending the text.
  EXPECT_EQ(file.substr(index->entries[1].offset, index->entries[1].size), std::string("hi\0there", 8));
  EXPECT_EQ(index->entries[2].size, 0u);

  BundleWriter twice("x");
  twice.Add("A.txt", "Engine.TextAsset", "1");
  // Both spellings fold to a.txt, so the second Add is a duplicate.
  EXPECT_THROW(twice.Add("a.TXT", "Engine.TextAsset", "2"), ArgumentError);
}

TEST(BundleFile, DamagedFilesAreRefused) {
  const std::string file = SampleBundle();
  EXPECT_FALSE(ReadBundleIndex("").has_value());
  EXPECT_FALSE(ReadBundleIndex("not a bundle at all").has_value());
  for (size_t cut : {size_t{3}, size_t{16}, size_t{40}, file.size() - 1}) {
    EXPECT_FALSE(ReadBundleIndex(file.substr(0, cut)).has_value()) << "cut at " << cut;
  }
  // Flipping any single byte, in the header, the table or an asset's bytes, is noticed.
  for (size_t at = 0; at < file.size(); ++at) {
    std::string damaged = file;
    // Exclusive-or with 0x20 changes the byte whatever its value; a lower-case letter merely
    // becomes its capital.
    damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
    EXPECT_FALSE(ReadBundleIndex(damaged).has_value()) << "byte " << at;
  }
  EXPECT_FALSE(ReadBundleIndex(file + "x").has_value());
}

}  // namespace
}  // namespace quillon::engine
