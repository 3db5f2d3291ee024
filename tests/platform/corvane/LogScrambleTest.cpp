#include "platform/corvane/LogScramble.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace quillon::corvane {
namespace {

std::vector<uint8_t> Sequence(size_t n, uint8_t first = 0) {
  std::vector<uint8_t> bytes(n);
  std::iota(bytes.begin(), bytes.end(), first);
  return bytes;
}

TEST(LogScramble, UnscrambleRestoresEveryLengthAndKeyLength) {
  for (size_t keyLength : {1, 7, 20}) {
    const std::vector<uint8_t> key = Sequence(keyLength, 0xA0);
    for (size_t length = 0; length <= 40; ++length) {
      const std::vector<uint8_t> plain = Sequence(length, 3);
      std::vector<uint8_t> bytes = plain;
      ScrambleBytes(bytes, 0, bytes.size(), key);
      if (length > 0) {
        EXPECT_NE(bytes, plain) << length;
      }
      UnscrambleBytes(bytes, 0, bytes.size(), key);
      EXPECT_EQ(bytes, plain) << "length " << length << ", key " << keyLength;
    }
  }
}

TEST(LogScramble, MirrorExchangesEverySecondPair) {
  std::vector<uint8_t> full = Sequence(16);
  MirrorBlock(full);
  EXPECT_EQ(full, (std::vector<uint8_t>{15, 1, 13, 3, 11, 5, 9, 7, 8, 6, 10, 4, 12, 2, 14, 0}));
  std::vector<uint8_t> five = Sequence(5);
  MirrorBlock(five);
  EXPECT_EQ(five, (std::vector<uint8_t>{4, 1, 2, 3, 0}));
  std::vector<uint8_t> four = Sequence(4);
  MirrorBlock(four);
  EXPECT_EQ(four, (std::vector<uint8_t>{3, 1, 2, 0}));
}

TEST(LogScramble, KeyRestartsInEveryBlockAndMaskComesBeforeMirror) {
  // 21 bytes of zeros: one block of 16 and one of 5, each masked from key position 0, then mirrored.
  const std::vector<uint8_t> key = Sequence(20, 1);
  std::vector<uint8_t> bytes(21, 0);
  ScrambleBytes(bytes, 0, bytes.size(), key);
  std::vector<uint8_t> first = Sequence(16, 1);
  MirrorBlock(first);
  std::vector<uint8_t> second = Sequence(5, 1);
  MirrorBlock(second);
  first.insert(first.end(), second.begin(), second.end());
  EXPECT_EQ(bytes, first);
}

TEST(LogScramble, RangeIsCutAtTheEndAndLeavesTheRestAlone) {
  const std::vector<uint8_t> key = {9};
  std::vector<uint8_t> bytes = Sequence(10);
  ScrambleBytes(bytes, 4, 100, key);  // the range 4..10: one block of 6
  std::vector<uint8_t> expected = Sequence(10);
  std::vector<uint8_t> tail(expected.begin() + 4, expected.end());
  MaskBlock(tail, key);
  MirrorBlock(tail);
  std::copy(tail.begin(), tail.end(), expected.begin() + 4);
  EXPECT_EQ(bytes, expected);

  std::vector<uint8_t> untouched = Sequence(10);
  ScrambleBytes(untouched, 2, 0, key);
  ScrambleBytes(untouched, 10, 5, key);
  EXPECT_EQ(untouched, Sequence(10));
}

}  // namespace
}  // namespace quillon::corvane
