/*
 * Encrypts and decrypts whole byte buffers through two OpenSSL contexts made from one key, one for
 * each direction. The constructor picks the cipher by key length and keys both; after that each
 * call goes through Half::Run, which resets the context under a lock and returns a new buffer.
 */
#include "net/payload/AesEcb.h"

#include <openssl/evp.h>

#include "base/Text.h"

namespace quillon {
namespace {

const EVP_CIPHER* CipherFor(size_t keyLength) {
  switch (keyLength) {
    case 16:
      return EVP_aes_128_ecb();
    case 24:
      return EVP_aes_192_ecb();
    case 32:
      return EVP_aes_256_ecb();
    default:
      throw CryptoError("Specified key is not a valid size for this algorithm: " + ToText(keyLength));
  }
}

}  // namespace

/// One direction's cipher context, keyed once and reset before each message.
struct AesEcb::Half {
  Half(const EVP_CIPHER* cipher, std::span<const uint8_t> key, bool encrypting) : encrypting(encrypting) {
    context = EVP_CIPHER_CTX_new();
    if (!context ||
        EVP_CipherInit_ex(context, cipher, nullptr, key.data(), nullptr, encrypting ? 1 : 0) != 1) {
      // The destructor does not run when the constructor throws, so the context is freed here;
      // freeing null does nothing.
      EVP_CIPHER_CTX_free(context);
      throw CryptoError("The cipher could not be created");
    }
  }
  ~Half() { EVP_CIPHER_CTX_free(context); }

  std::vector<uint8_t> Run(std::span<const uint8_t> input) {
    // Padding lets encryption take a partial block, but ciphertext must be whole blocks. Empty
    // ciphertext passes this test and fails later, at the padding check.
    if (!encrypting && input.size() % 16 != 0)
      throw CryptoError("The input data is not a complete block: " + ToText(input.size()) + " bytes");
    std::lock_guard lock(mutex);
    // Restarting with the key already set keeps the expanded key and clears the last message's state.
    if (EVP_CipherInit_ex(context, nullptr, nullptr, nullptr, nullptr, encrypting ? 1 : 0) != 1)
      throw CryptoError("The cipher could not be reset");
    // Leaves room for one block beyond the input: 20 plain bytes become 32, 16 written by the
    // update and 16 by the final call. Decrypting those 32 writes 16 and then 4, and the resize
    // trims the rest.
    std::vector<uint8_t> output(input.size() + 16);
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(context, output.data(), &written, input.data(), static_cast<int>(input.size())) !=
            1 ||
        EVP_CipherFinal_ex(context, output.data() + written, &last) != 1)
      throw CryptoError(encrypting ? "Encryption failed" : "Padding is invalid and cannot be removed.");
    output.resize(static_cast<size_t>(written + last));
    return output;
  }

  std::mutex mutex;
  EVP_CIPHER_CTX* context = nullptr;
  bool encrypting;
};

AesEcb::AesEcb(std::span<const uint8_t> key) {
  const EVP_CIPHER* cipher = CipherFor(key.size());
  encrypt_ = std::make_unique<Half>(cipher, key, true);
  decrypt_ = std::make_unique<Half>(cipher, key, false);
}

AesEcb::~AesEcb() = default;

std::vector<uint8_t> AesEcb::Encrypt(std::span<const uint8_t> plain) { return encrypt_->Run(plain); }

std::vector<uint8_t> AesEcb::Decrypt(std::span<const uint8_t> cipher) { return decrypt_->Run(cipher); }

}  // namespace quillon
