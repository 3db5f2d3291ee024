#pragma once
/// Salted password hashes for the scripts: "iterations:salt:hash", PBKDF2 with HMAC-SHA1, hex fields.
/// Any thread.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Ref.h"
#include "base/TypeInfo.h"

namespace quillon {

class PasswordHash : public Extends<PasswordHash, Object> {
 public:
  static const TypeInfo& StaticType();

  static constexpr int SALT_BYTE_SIZE = 24;
  static constexpr int HASH_BYTE_SIZE = 24;
  static constexpr int PBKDF2_ITERATIONS = 1000;
  static constexpr int ITERATION_INDEX = 0;
  static constexpr int SALT_INDEX = 1;
  static constexpr int PBKDF2_INDEX = 2;

  /// A new hash text with a fresh random salt: "1000", 48 salt digits and 48 hash digits.
  static std::string CreateHash(std::string_view password);
  /// Whether the password matches the hash text. Throws FormatError for a text with fewer than three
  /// fields, a field that does not parse, no iterations or an empty hash: such a text matches nothing.
  static bool ValidatePassword(std::string_view password, std::string_view correctHash);
  /// PBKDF2 with HMAC-SHA1 over the password's UTF-8 bytes.
  static std::string PBKDF2(std::string_view password, std::string_view salt, int iterations,
                            int outputBytes);
  /// Lower-case hex, two digits a byte.
  static std::string toHex(std::string_view bytes);
  /// The bytes of hex text, half its length rounded down; throws FormatError for a non-hex digit.
  static std::string fromHex(std::string_view hex);
  /// Equality in a time that does not depend on where the strings differ.
  static bool SlowEquals(std::string_view a, std::string_view b);
};

}  // namespace quillon
