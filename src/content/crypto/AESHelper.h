#pragma once
/// AES over a whole byte block with the caller's key: electronic-codebook mode, PKCS #7 padding. The key's
/// length (16, 24 or 32 bytes) chooses AES-128, -192 or -256. Any thread.

#include <cstddef>
#include <string>
#include <string_view>

namespace quillon::AESHelper {

/// The encryption of the first `length` bytes.
std::string Encrypt(std::string_view bytes, std::string_view key, size_t length);
/// The decryption of the first `length` bytes; throws FormatError when the padding does not check out.
std::string Decrypt(std::string_view bytes, std::string_view key, size_t length);
/// The routine behind both; throws ArgumentError for a key of another length or a `length` past the bytes.
std::string Operation(std::string_view bytes, std::string_view key, bool encrypt, size_t length);

}  // namespace quillon::AESHelper
