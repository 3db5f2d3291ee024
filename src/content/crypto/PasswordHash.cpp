/*
 * Creates and checks salted password hashes held in one colon-separated text, so the salt and
 * iteration count travel with the hash. CreateHash draws a salt, derives the hash and writes both
 * as hex. ValidatePassword reads the fields back, repeats the derivation with the stored values
 * and compares the results.
 */
#include "content/crypto/PasswordHash.h"

#include <openssl/evp.h>

#include <charconv>
#include <vector>

#include "base/Error.h"
#include "base/Text.h"
#include "content/crypto/Digest.h"

namespace quillon {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw FormatError("invalid hex digit in password hash");
}

int ParseIterations(std::string_view field) {
  int value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // from_chars stops at the first character that is not part of the number, so the end check
  // rejects "1000x"; a number too large for int sets the error instead.
  if (error != std::errc() || end != field.data() + field.size() || value <= 0) {
    throw FormatError("invalid iteration count in password hash");
  }
  return value;
}

}  // namespace

const TypeInfo& PasswordHash::StaticType() {
  static const TypeInfo type = ClassBuilder<PasswordHash, Object>("Quillon.PasswordHash").Build();
  return type;
}

std::string PasswordHash::CreateHash(std::string_view password) {
  const std::string salt = RandomBytes(SALT_BYTE_SIZE);
  const std::string hash = PBKDF2(password, salt, PBKDF2_ITERATIONS, HASH_BYTE_SIZE);
  return ToText(PBKDF2_ITERATIONS) + ":" + toHex(salt) + ":" + toHex(hash);
}

bool PasswordHash::ValidatePassword(std::string_view password, std::string_view correctHash) {
  const std::vector<std::string_view> fields = Split(correctHash, ':');
  // Fields after the third are ignored.
  if (fields.size() < 3) throw FormatError("password hash has fewer than three fields");
  // The count comes from the text, so hashes made with another PBKDF2_ITERATIONS still validate.
  const int iterations = ParseIterations(fields[ITERATION_INDEX]);
  const std::string salt = fromHex(fields[SALT_INDEX]);
  const std::string expected = fromHex(fields[PBKDF2_INDEX]);
  // An empty hash would compare equal to an empty derivation and so accept every password.
  if (expected.empty()) throw FormatError("password hash has an empty hash field");
  // The derivation is as long as the stored hash: 48 hex digits ask for 24 bytes.
  const std::string derived = PBKDF2(password, salt, iterations, static_cast<int>(expected.size()));
  return SlowEquals(expected, derived);
}

std::string PasswordHash::PBKDF2(std::string_view password, std::string_view salt, int iterations,
                                 int outputBytes) {
  // The check precedes the cast below, which would turn a negative length into a huge size.
  if (iterations <= 0 || outputBytes < 0) throw ArgumentError("PBKDF2 needs iterations and a length");
  std::string out(static_cast<size_t>(outputBytes), '\0');
  if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()),
                             reinterpret_cast<const unsigned char*>(salt.data()),
                             static_cast<int>(salt.size()), iterations, outputBytes,
                             reinterpret_cast<unsigned char*>(out.data())) != 1) {
    throw Error("CryptoError", "PBKDF2 failed");
  }
  return out;
}

std::string PasswordHash::toHex(std::string_view bytes) { return ToHex(bytes); }

std::string PasswordHash::fromHex(std::string_view hex) {
  // An odd last digit is dropped without being checked: "abc" gives the single byte 0xAB, from 10
  // * 16 + 11.
  std::string out(hex.size() / 2, '\0');
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<char>(HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]));
  }
  return out;
}

bool PasswordHash::SlowEquals(std::string_view a, std::string_view b) {
  // Different lengths already make diff nonzero, so a matching prefix is not enough.
  size_t diff = a.size() ^ b.size();
  const size_t shorter = std::min(a.size(), b.size());
  // Differences are gathered with OR and the loop has no early exit; returning at the first
  // mismatch would reveal its position through timing.
  for (size_t i = 0; i < shorter; ++i) diff |= static_cast<size_t>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace quillon
