#include "platform/corvane/KeyedArchive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/corvane/ArchiveSeal.h"
#include "platform/corvane/ArchiveWriter.h"
#include "platform/corvane/CorvaneLibrary.h"
#include "platform/corvane/ServiceKeys.h"
#include "platform/corvane/TempDir.h"

namespace quillon::corvane {
namespace {

using testing::CorvaneLibrary;
using testing::TempDir;
using testing::WriteAll;

const std::vector<uint8_t> kKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<uint8_t> SampleArchive(const std::vector<uint8_t>& key = kKey) {
  ArchiveWriter writer;
  EXPECT_TRUE(writer.Add("dictionary/en.txt", std::string(3000, 'z') + "hello"));  // compressed
  EXPECT_TRUE(writer.Add("empty", std::string()));
  EXPECT_TRUE(writer.Add("bin", std::vector<uint8_t>{0, 255, 7}));  // stored as is
  return *writer.Seal("qla", key);
}

TEST(KeyedArchive, EntriesReadBackAndMissingOnesAreNone) {
  const std::shared_ptr<const KeyedArchive> archive = KeyedArchive::Open(SampleArchive(), "qla", kKey);
  ASSERT_NE(archive, nullptr);
  EXPECT_EQ(archive->Names(), (std::vector<std::string>{"dictionary/en.txt", "empty", "bin"}));
  EXPECT_EQ(archive->Find("dictionary/en.txt"), Bytes(std::string(3000, 'z') + "hello"));
  EXPECT_EQ(archive->Find("bin"), (std::vector<uint8_t>{0, 255, 7}));
  const std::optional<std::vector<uint8_t>> empty = archive->Find("empty");
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
  EXPECT_FALSE(archive->Find("missing").has_value());
  EXPECT_FALSE(archive->Find("dictionary").has_value());
}

TEST(KeyedArchive, SealingIsReproducible) {
  EXPECT_EQ(SampleArchive(), SampleArchive());
  EXPECT_NE(SampleArchive(), SampleArchive(std::vector<uint8_t>(16, 9)));
}

TEST(KeyedArchive, DamageWrongKeyOrWrongTextGiveNull) {
  const std::vector<uint8_t> good = SampleArchive();
  EXPECT_EQ(KeyedArchive::Open(good, "qla", std::vector<uint8_t>(16, 0)), nullptr);
  EXPECT_EQ(KeyedArchive::Open(good, "qla", {}), nullptr);
  EXPECT_EQ(KeyedArchive::Open(good, "qlb", kKey), nullptr);
  EXPECT_EQ(KeyedArchive::Open(good, "ql", kKey), nullptr);
  // Every single flipped byte, in the header, the index, an entry or the seal, is noticed.
  for (size_t at = 0; at < good.size(); ++at) {
    std::vector<uint8_t> damaged = good;
    damaged[at] ^= 0x01;
    ASSERT_EQ(KeyedArchive::Open(damaged, "qla", kKey), nullptr) << "byte " << at;
  }
  for (size_t length : {size_t{0}, size_t{31}, size_t{64}, good.size() - 1}) {
    EXPECT_EQ(KeyedArchive::Open(std::span(good).first(length), "qla", kKey), nullptr) << length;
  }
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  EXPECT_EQ(KeyedArchive::Open(longer, "qla", kKey), nullptr);
}

TEST(ArchiveWriter, RefusesNamesItCannotStore) {
  ArchiveWriter writer;
  EXPECT_TRUE(writer.Add("a", std::string("1")));
  EXPECT_FALSE(writer.Add("a", std::string("2")));
  EXPECT_FALSE(writer.Add("", std::string("3")));
  EXPECT_FALSE(writer.Add(std::string(70000, 'n'), std::string("4")));
  EXPECT_EQ(writer.Count(), 1u);
  EXPECT_FALSE(writer.Seal("ab1", kKey).has_value());
  EXPECT_EQ(KeyedArchive::Open(*writer.Seal("abc", kKey), "abc", kKey)->Find("a"), Bytes("1"));
}

// The key callback of the export table: counts its calls, so a test can see it is asked only while opening.
int keyRequests = 0;
void FillTestKey(uint8_t* buffer, int32_t length) {
  ++keyRequests;
  for (int32_t i = 0; i < length; ++i) buffer[i] = kKey[i % kKey.size()];
}

std::optional<std::vector<uint8_t>> TakeFileData(CvFileData* data) {
  if (data == nullptr) return std::nullopt;
  std::vector<uint8_t> bytes(CV(cv0007)(data));
  CV(cv0008)(data, bytes.data());
  CV(cv0009)(data);
  return bytes;
}

TEST(KeyedArchiveExports, OpenAsksForTheKeyOnceAndHandsOutCopies) {
  TempDir dir;
  WriteAll(dir.File("locale.dat"), SampleArchive());
  WriteAll(dir.File("damaged.dat"), std::vector<uint8_t>(100, 7));

  keyRequests = 0;
  CvArchive* archive = CV(cv0010)(nullptr, dir.File("locale.dat").c_str(), "qla", FillTestKey, 0);
  ASSERT_NE(archive, nullptr);
  EXPECT_EQ(keyRequests, 1);
  EXPECT_EQ(TakeFileData(CV(cv0012)(archive, "bin")), (std::vector<uint8_t>{0, 255, 7}));
  const std::optional<std::vector<uint8_t>> empty = TakeFileData(CV(cv0012)(archive, "empty"));
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
  EXPECT_EQ(CV(cv0012)(archive, "missing"), nullptr);
  EXPECT_EQ(CV(cv0012)(nullptr, "bin"), nullptr);
  EXPECT_EQ(keyRequests, 1);
  CV(cv0011)(archive);

  EXPECT_EQ(CV(cv0010)(nullptr, dir.File("damaged.dat").c_str(), "qla", FillTestKey, 0), nullptr);
  EXPECT_EQ(CV(cv0010)(nullptr, dir.File("absent.dat").c_str(), "qla", FillTestKey, 0), nullptr);
  EXPECT_EQ(CV(cv0010)(nullptr, dir.File("locale.dat").c_str(), "qlz", FillTestKey, 0), nullptr);
  EXPECT_EQ(CV(cv0010)(nullptr, dir.File("locale.dat").c_str(), "qla", nullptr, 0), nullptr);
  EXPECT_EQ(TakeFileData(nullptr), std::nullopt);
}

TEST(ServiceKeys, AreSettingsWithFixedDefaults) {
  const std::vector<uint8_t> defaultLogKey = ServiceKeys::LogKey();
  EXPECT_EQ(defaultLogKey.size(), kLogKeySize);
  EXPECT_EQ(ServiceKeys::ArchiveKey().size(), size_t{kArchiveKeySize});
  EXPECT_FALSE(ServiceKeys::SetLogKey(kKey));  // 16 bytes: not a log key
  EXPECT_TRUE(ServiceKeys::SetArchiveKey(std::vector<uint8_t>{1, 2, 3}));
  std::vector<uint8_t> filled(5);
  ServiceKeys::FillArchiveKey(filled);
  EXPECT_EQ(filled, (std::vector<uint8_t>{1, 2, 3, 1, 2}));
  ServiceKeys::Reset();
  EXPECT_EQ(ServiceKeys::LogKey(), defaultLogKey);
  EXPECT_NE(ServiceKeys::ArchiveKey(),
            (std::vector<uint8_t>{1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1}));
}

}  // namespace
}  // namespace quillon::corvane
