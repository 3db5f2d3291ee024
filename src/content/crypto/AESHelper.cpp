/*
 * Runs a byte block through one OpenSSL cipher context and returns the result as a new string.
 * Encrypt and Decrypt differ only in the direction flag they hand to Operation, which checks its
 * arguments, picks the cipher from the key size and then makes the init, update and final calls in
 * that order. No state is kept between calls.
 */
#include "content/crypto/AESHelper.h"

#include <openssl/evp.h>

#include <limits>
#include <memory>

#include "base/Error.h"

namespace quillon::AESHelper {

namespace {

const EVP_CIPHER* CipherForKey(size_t keySize) {
  switch (keySize) {
    case 16:
      return EVP_aes_128_ecb();
    case 24:
      return EVP_aes_192_ecb();
    case 32:
      return EVP_aes_256_ecb();
    default:
      throw ArgumentError("AES key must be 16, 24 or 32 bytes");
  }
}

}  // namespace

std::string Encrypt(std::string_view bytes, std::string_view key, size_t length) {
  return Operation(bytes, key, true, length);
}

std::string Decrypt(std::string_view bytes, std::string_view key, size_t length) {
  return Operation(bytes, key, false, length);
}

std::string Operation(std::string_view bytes, std::string_view key, bool encrypt, size_t length) {
  const EVP_CIPHER* cipher = CipherForKey(key.size());
  if (length > bytes.size()) throw ArgumentError("length is past the end of the bytes");
  // EVP_CipherUpdate takes its length as an int, and the margin of 32 keeps length + 32 within int
  // as well.
  if (length > static_cast<size_t>(std::numeric_limits<int>::max() - 32))
    throw ArgumentError("input too large");
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                          &EVP_CIPHER_CTX_free);
  if (!context ||
      EVP_CipherInit_ex(context.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                        nullptr, encrypt ? 1 : 0) != 1) {
    throw Error("CryptoError", "AES could not start");
  }
  // Padding adds 1 to 16 bytes, so 16 input bytes encrypt to 32; the extra room covers that.
  std::string out(length + 32, '\0');
  int written = 0;
  int last = 0;
  auto* output = reinterpret_cast<unsigned char*>(out.data());
  // Final appends right after Update's output, and when decrypting it is the step that checks the
  // padding.
  if (EVP_CipherUpdate(context.get(), output, &written, reinterpret_cast<const unsigned char*>(bytes.data()),
                       static_cast<int>(length)) != 1 ||
      EVP_CipherFinal_ex(context.get(), output + written, &last) != 1) {
    throw FormatError(encrypt ? "AES encryption failed" : "AES padding does not check out");
  }
  out.resize(static_cast<size_t>(written + last));
  return out;
}

}  // namespace quillon::AESHelper
