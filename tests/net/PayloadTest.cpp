/*
 * Checks the payload stages from the bottom up: the AES block cipher, the zlib packing, and the
 * tool that chains them over a message's bytes and length. Expected bytes come from a standard AES
 * vector, from zlib itself, or from a separately built AesEcb, so a fault shared by both
 * directions of the tool cannot cancel itself out. The cipher and EncryptBytes report bad input by
 * throwing, deCompressBytes by an empty result, and the message-level calls by returning false and
 * logging.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <thread>

#include "net/payload/AesEcb.h"
#include "net/payload/CompressTool.h"
#include "net/payload/EncryptionTool.h"
#include "support/NetLogCapture.h"

namespace quillon {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Hex(std::string_view hex) {
  Bytes out;
  // Two digits make one byte, so "69c4" gives 0x69, 0xc4. An odd last digit is dropped.
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Kind 16 with message type 5 is not exempt, so the tool transforms its payload, unlike the
// headers in the exemption test.
constexpr BodyHeader kGeneric{16, 5, 1};

TEST(AesEcb, MatchesTheStandardVectorAndPadsAFullBlock) {
  AesEcb aes(Hex("000102030405060708090a0b0c0d0e0f"));
  const Bytes cipher = aes.Encrypt(Hex("00112233445566778899aabbccddeeff"));
  ASSERT_EQ(cipher.size(), 32u);  // a whole block of padding follows a full block
  EXPECT_EQ(Bytes(cipher.begin(), cipher.begin() + 16), Hex("69c4e0d86a7b0430d8cdb78070b4c55a"));
  EXPECT_EQ(aes.Decrypt(cipher), Hex("00112233445566778899aabbccddeeff"));
  // Five bytes and 11 of padding fill one block.
  EXPECT_EQ(aes.Encrypt(Text("12345")).size(), 16u);
}

TEST(AesEcb, RefusesBadKeysLengthsAndPadding) {
  EXPECT_THROW(AesEcb(Text("short")), CryptoError);
  AesEcb aes(Text("Rb4nT8qLm2Wc6Yz0"));
  EXPECT_THROW(aes.Decrypt(Bytes(15, 1)), CryptoError);
  EXPECT_THROW(aes.Decrypt(Bytes(16, 0)), CryptoError);  // decrypts to a block with no valid padding
  AesEcb other(Text("0123456789abcdef"));
  // Under another key the last block decrypts to bytes whose padding does not hold, and that is
  // how the mismatch shows. Both keys are fixed, so the outcome is the same on every run.
  EXPECT_THROW(other.Decrypt(aes.Encrypt(Text("hello"))), CryptoError);
}

TEST(CompressTool, WritesPlainZlibAndStopsAtTheLimit) {
  const Bytes plain(100000, 'a');
  const auto packed = CompressTool::compressBytes(plain);
  ASSERT_TRUE(packed);
  // Any zlib reader takes the stream.
  Bytes check(plain.size());
  // Goes in as the room available in check and comes out as the number of bytes written.
  uLongf length = check.size();
  ASSERT_EQ(uncompress(check.data(), &length, packed->data(), packed->size()), Z_OK);
  EXPECT_EQ(check, plain);
  EXPECT_EQ(CompressTool::deCompressBytes(*packed), plain);

  // A zlib stream ends in a four-byte checksum, so cutting three bytes leaves the compressed data
  // whole and only the checksum incomplete.
  Bytes truncated(packed->begin(), packed->end() - 3);
  EXPECT_FALSE(CompressTool::deCompressBytes(truncated));
  Bytes trailing = *packed;
  trailing.push_back(0);
  EXPECT_FALSE(CompressTool::deCompressBytes(trailing));
  EXPECT_FALSE(CompressTool::deCompressBytes(Text("not zlib at all")));

  // One byte over the limit. Zeros pack very small, so the refusal has to come from the unpacked
  // size, and compressBytes itself does not apply the limit.
  const Bytes bomb(CompressTool::kMaxUncompressedSize + 1, 0);
  const auto packedBomb = CompressTool::compressBytes(bomb);
  ASSERT_TRUE(packedBomb);
  EXPECT_FALSE(CompressTool::deCompressBytes(*packedBomb));
}

TEST(EncryptionTool, EncryptsThenCompressesAndRestoresBoth) {
  testing::NetLogCapture log;
  EncryptionTool tool;
  tool.bEnableEncrytion = true;
  tool.bEnableCompress = true;
  Bytes payload = Text("hello");
  int32_t length = 5;
  ASSERT_TRUE(tool.EncryptMessageData(kGeneric, payload, length));
  // The wire holds the zlib stream of 16 encrypted bytes.
  const auto unpacked = CompressTool::deCompressBytes(payload);
  ASSERT_TRUE(unpacked);
  // No SetKey call came before, so this also pins the key a new tool starts with.
  EXPECT_EQ(*unpacked, AesEcb(Text("Rb4nT8qLm2Wc6Yz0")).Encrypt(Text("hello")));
  // Payload and length are changed in place: the packed stream goes in, and the original five
  // bytes and a length of 5 come out.
  ASSERT_TRUE(tool.DecryptMessageData(kGeneric, payload, length));
  EXPECT_EQ(payload, Text("hello"));
  EXPECT_EQ(length, 5);
}

TEST(EncryptionTool, LeavesExemptMessagesUntouched) {
  EncryptionTool tool;
  tool.bEnableEncrytion = true;
  tool.bEnableCompress = true;
  // The first header is exempt with kind 1, the second has the ordinary kind 16 but message type
  // 637.
  for (const BodyHeader header : {BodyHeader{1, 100, 3}, BodyHeader{16, 637, 3}}) {
    Bytes payload = Text("same");
    int32_t length = 4;
    EXPECT_TRUE(tool.EncryptMessageData(header, payload, length));
    EXPECT_EQ(payload, Text("same"));
    EXPECT_TRUE(tool.DecryptMessageData(header, payload, length));
    EXPECT_EQ(payload, Text("same"));
  }
  // An empty payload stays empty, where the cipher alone would have added a whole block of
  // padding.
  Bytes empty;
  int32_t zero = 0;
  EXPECT_TRUE(tool.EncryptMessageData(kGeneric, empty, zero));
  EXPECT_TRUE(empty.empty());
}

TEST(EncryptionTool, ReportsFailuresAndKeepsThePayload) {
  testing::NetLogCapture log;
  EncryptionTool tool;
  tool.bEnableEncrytion = true;
  // 17 bytes, one more than a block. Compression is off here, so the cipher meets them directly.
  Bytes damaged = Text("not a whole block");
  int32_t length = static_cast<int32_t>(damaged.size());
  EXPECT_FALSE(tool.DecryptMessageData(kGeneric, damaged, length));
  EXPECT_EQ(damaged, Text("not a whole block"));
  EXPECT_TRUE(log.Has(LogSeverity::Error, "EncryptionTool DecryptMessageData"));

  // A key of the wrong length fails the send rather than letting the payload out in the clear.
  tool.SetKey(Text("bad key"));
  Bytes plain = Text("secret");
  int32_t plainLength = 6;
  EXPECT_FALSE(tool.EncryptMessageData(kGeneric, plain, plainLength));
  EXPECT_EQ(plain, Text("secret"));
  EXPECT_TRUE(log.Has(LogSeverity::Error, "EncryptionTool EncryptMessageData"));
  // The log may name the failing call but must not contain the key's text.
  EXPECT_FALSE(log.Has(LogSeverity::Error, "bad key"));
}

TEST(EncryptionTool, NewKeyTakesEffectAtEveryStage) {
  EncryptionTool tool;
  tool.bEnableEncrytion = true;
  const Bytes message = Text("payload");
  const Bytes key = Text("0123456789abcdef");
  // Reads the tool's key at each call. A round trip alone would also pass if both directions kept
  // the old key, hence the comparisons with a fresh AesEcb around it.
  auto roundTrip = [&] {
    const Bytes sealed = tool.EncryptBytes(message, 7);
    return tool.DecryptBytes(sealed, static_cast<int32_t>(sealed.size()));
  };
  tool.SetKey(key);  // before any transformation
  EXPECT_EQ(tool.EncryptBytes(message, 7), AesEcb(key).Encrypt(message));
  tool.SetKey(Text("fedcba9876543210"));  // after an encryption
  EXPECT_EQ(tool.EncryptBytes(message, 7), AesEcb(Text("fedcba9876543210")).Encrypt(message));
  EXPECT_EQ(roundTrip(), message);
  tool.SetKey(key);  // after both
  EXPECT_EQ(roundTrip(), message);
  EXPECT_EQ(tool.EncryptBytes(message, 7), AesEcb(key).Encrypt(message));
}

TEST(EncryptionTool, RefusesLengthsOutsideTheBytes) {
  // Both switches stay off, so the last call returns the first two bytes unchanged, yet the
  // lengths are still checked against the three bytes given.
  EncryptionTool tool;
  const Bytes bytes = Text("abc");
  EXPECT_THROW(tool.EncryptBytes(bytes, -1), ArgumentError);
  EXPECT_THROW(tool.DecryptBytes(bytes, 4), ArgumentError);
  EXPECT_EQ(tool.EncryptBytes(bytes, 2), Text("ab"));
}

TEST(EncryptionTool, DecryptsWhileTheKeyChanges) {
  EncryptionTool tool;
  tool.bEnableEncrytion = true;
  const Bytes message = Text("concurrent");
  std::atomic<bool> stop{false};
  // Sets the same key the tool starts with, again and again. A different one could fall between an
  // encryption and its decryption and fail the comparison rightly.
  std::thread keys([&] {
    while (!stop) tool.SetKey(Text("Rb4nT8qLm2Wc6Yz0"));
  });
  for (int i = 0; i < 2000; ++i) {
    const Bytes sealed = tool.EncryptBytes(message, 10);
    // EXPECT lets the loop go on to the join after a mismatch. ASSERT would return with the thread
    // still joinable, and destroying it then ends the process.
    EXPECT_EQ(tool.DecryptBytes(sealed, static_cast<int32_t>(sealed.size())), message);
  }
  stop = true;
  keys.join();
}

}  // namespace
}  // namespace quillon
