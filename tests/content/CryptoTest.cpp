/*
 * Checks the ciphers, checksums, password hashes and text encodings against outside references:
 * the openssl command, published check values and hand-worked encodings. Where an operation has an
 * inverse, the tests also run it back to the input. Bad arguments are expected to raise
 * ArgumentError and malformed data FormatError, so the two kinds of failure stay distinct for
 * callers.
 */
#include <gtest/gtest.h>

#include <regex>

#include "ContentTestSupport.h"
#include "base/Error.h"
#include "content/crypto/AESHelper.h"
#include "content/crypto/Base64.h"
#include "content/crypto/Crc32.h"
#include "content/crypto/Digest.h"
#include "content/crypto/HashUtil.h"
#include "content/crypto/PasswordHash.h"

namespace quillon {
namespace {

using testing::ScratchFolder;
using testing::Shell;

TEST(AESHelperTest, AgreesWithOpensslForEveryKeySizeAndRoundTrips) {
  ScratchFolder folder;
  // Sixteen bytes fill one AES block, and padding adds a full second block, hence the 32-byte
  // cipher for each key size.
  const std::string plain = "sixteen bytes!!!";  // a whole block: padding adds a second one
  const std::string input = folder.Write("plain.bin", plain);
  for (size_t keySize : {16u, 24u, 32u}) {
    std::string key;
    // The largest key byte is 31 * 7 + 1 = 218, so the bytes of a key are all different and none
    // is zero.
    for (size_t i = 0; i < keySize; ++i) key += static_cast<char>(i * 7 + 1);
    const std::string cipher = AESHelper::Encrypt(plain, key, plain.size());
    EXPECT_EQ(cipher.size(), 32u);
    // The key size in bits picks the openssl cipher, 16 * 8 giving aes-128-ecb; od and tr reduce
    // its output to bare lowercase hex that compares directly with ToHex.
    const std::string oracle = Shell("openssl enc -aes-" + std::to_string(keySize * 8) + "-ecb -K " +
                                     ToHex(key) + " -in " + input + " | od -An -tx1 -v | tr -d ' \\n'");
    EXPECT_EQ(ToHex(cipher), oracle) << keySize;
    EXPECT_EQ(AESHelper::Decrypt(cipher, key, cipher.size()), plain);
  }
}

TEST(AESHelperTest, OnlyTheFirstLengthBytesAndErrors) {
  const std::string key(16, 'k');
  // The length argument limits the input: only "abcdef" is encrypted and the four X bytes never
  // reach the cipher.
  const std::string cipher = AESHelper::Encrypt("abcdefXXXX", key, 6);
  EXPECT_EQ(AESHelper::Decrypt(cipher, key, cipher.size()), "abcdef");
  EXPECT_THROW(AESHelper::Encrypt("abc", std::string(15, 'k'), 3), ArgumentError);
  // Length 4 exceeds the three bytes given, which must be refused rather than read past the end.
  EXPECT_THROW(AESHelper::Encrypt("abc", key, 4), ArgumentError);
  std::string damaged = cipher;
  // Changing one cipher byte scrambles the whole decrypted block, so the padding at its end no
  // longer checks out.
  damaged.back() ^= 0x55;
  EXPECT_THROW(AESHelper::Decrypt(damaged, key, damaged.size()), FormatError);
  EXPECT_THROW(AESHelper::Decrypt(cipher, key, 5), FormatError);  // not a whole block
}

TEST(Crc32Test, StandardCheckValueInEveryForm) {
  EXPECT_EQ(Crc32::Compute("123456789"), 0xCBF43926u);
  EXPECT_EQ(Crc32::Compute(Crc32::DefaultPolynomial, Crc32::DefaultSeed, "123456789"), 0xCBF43926u);
  Crc32 running;
  // Feeding 4 and then 5 bytes must give the same value as the whole text at once, which proves
  // that state carries over between calls.
  running.HashCore("1234");
  running.HashCore("56789");
  EXPECT_EQ(ToHex(running.HashFinal()), "cbf43926");
  // Initialize drops the state of the previous text; without it the empty input would not come out
  // as zero.
  running.Initialize();
  running.HashCore("");
  EXPECT_EQ(ToHex(running.HashFinal()), "00000000");
  // The Castagnoli polynomial, reflected: its own table, its own check value.
  EXPECT_EQ(Crc32::Compute(0x82F63B78u, 0xFFFFFFFFu, "123456789"), 0xE3069283u);
}

TEST(PasswordHashTest, CreatedHashesHaveTheirFormAndValidate) {
  const std::string first = PasswordHash::CreateHash("hunter2");
  const std::string second = PasswordHash::CreateHash("hunter2");
  EXPECT_TRUE(std::regex_match(first, std::regex("1000:[0-9a-f]{48}:[0-9a-f]{48}")));
  // The size is 4 digits, two colons and two fields of 48 hex digits: 4 + 2 + 96 = 102.
  EXPECT_EQ(first.size(), 102u);
  // The same password gives different texts because each hash has its own salt, so hashes are
  // compared through ValidatePassword and not as strings.
  EXPECT_NE(first, second);
  EXPECT_TRUE(PasswordHash::ValidatePassword("hunter2", first));
  EXPECT_TRUE(PasswordHash::ValidatePassword("hunter2", second));
  EXPECT_FALSE(PasswordHash::ValidatePassword("hunter3", first));
}

TEST(PasswordHashTest, DerivationFollowsTheIterationFieldAndKnownVectors) {
  // RFC 6070: PBKDF2-HMAC-SHA1 of "password" with salt "salt".
  EXPECT_EQ(ToHex(PasswordHash::PBKDF2("password", "salt", 1, 20)),
            "0c60c80f961f0e71f3a9b524af6012062fe037a6");
  EXPECT_EQ(ToHex(PasswordHash::PBKDF2("password", "salt", 2, 20)),
            "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957");
  // The text form holds the salt in hex while PBKDF2 takes the raw bytes, so both spellings of one
  // salt appear below.
  const std::string salt = PasswordHash::toHex("saltsaltsalt");
  const std::string with2000 =
      "2000:" + salt + ":" + ToHex(PasswordHash::PBKDF2("pw", "saltsaltsalt", 2000, 24));
  EXPECT_TRUE(PasswordHash::ValidatePassword("pw", with2000));
  // The hash is derived with 2000 rounds but labelled 1000, so it matches only if validation
  // ignores the label.
  const std::string with1000 =
      "1000:" + salt + ":" + ToHex(PasswordHash::PBKDF2("pw", "saltsaltsalt", 2000, 24));
  EXPECT_FALSE(PasswordHash::ValidatePassword("pw", with1000));
}

TEST(PasswordHashTest, MalformedHashTextsMatchNothing) {
  // In order: a missing field, a count that is no number, a zero count, a salt that is not hex, an
  // empty hash, and an empty salt and hash.
  for (const char* text :
       {"1000:abcd", "x:abcd:abcd", "0:abcd:abcd", "1000:zz:abcd", "1000:abcd:", "1000::"}) {
    EXPECT_THROW(PasswordHash::ValidatePassword("", text), FormatError) << text;
  }
}

TEST(PasswordHashTest, HexAndSlowEquals) {
  EXPECT_EQ(PasswordHash::toHex(""), "");
  EXPECT_EQ(PasswordHash::fromHex("0aFf1"), std::string("\x0a\xff", 2));  // an odd digit is dropped
  EXPECT_TRUE(PasswordHash::SlowEquals("abc", "abc"));
  EXPECT_FALSE(PasswordHash::SlowEquals("abc", "abcd"));
  EXPECT_FALSE(PasswordHash::SlowEquals("abd", "abc"));
  // Two empty strings are equal here, so an empty hash field has to be rejected as malformed
  // before any comparison.
  EXPECT_TRUE(PasswordHash::SlowEquals("", ""));
}

TEST(HashUtilTest, Sha1AndHex) {
  EXPECT_EQ(HashUtil::Get(std::string_view("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
  std::istringstream stream("abc");
  EXPECT_EQ(HashUtil::Get(stream), "a9993e364706816aba3e25717850c26c9cd0d89d");
  // An absent digest becomes empty text instead of an error.
  EXPECT_EQ(HashUtil::ToHexString(std::nullopt), "");
  EXPECT_EQ(HashUtil::ToHexString(std::string("\x0a\xff", 2)), "0aff");
}

TEST(Base64Test, RoundTripsEveryTailLengthAndRejectsMalformedText) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  // Inputs of 0 to 4 bytes cover each padding length. The last case reaches the slash symbol and
  // ends in a zero byte, which the explicit length 3 keeps in the string.
  for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                        Case{"foob", "Zm9vYg=="}, Case{std::string("\xff\xfe\x00", 3), "//4A"}}) {
    EXPECT_EQ(EncodeBase64(c.bytes), c.text);
    EXPECT_EQ(DecodeBase64(c.text), c.bytes);
  }
  // In order: a length that is no multiple of four, a lone symbol carrying just 6 bits, a
  // character outside the alphabet, data after padding, and padding alone.
  for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "Zg==Zg==", "===="}) {
    EXPECT_THROW(DecodeBase64(bad), FormatError) << bad;
  }
}

}  // namespace
}  // namespace quillon
