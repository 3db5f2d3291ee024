#pragma once
/// AES in ECB mode with PKCS#7 padding over one key: 16, 24 or 32 bytes select AES-128, -192 or -256. The
/// encrypting and decrypting halves keep their own cipher state, so one of each may run at once on two
/// threads; each half serialises its own callers.

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "base/Error.h"

namespace quillon {

/// A cipher failure: a key of the wrong length, or ciphertext whose length or padding is wrong.
struct CryptoError : Error {
  explicit CryptoError(std::string message) : Error("CryptoError", std::move(message)) {}
};

class AesEcb {
 public:
  /// Throws CryptoError for a key that is not 16, 24 or 32 bytes.
  explicit AesEcb(std::span<const uint8_t> key);
  ~AesEcb();
  AesEcb(const AesEcb&) = delete;
  AesEcb& operator=(const AesEcb&) = delete;

  /// The padded ciphertext: the next multiple of 16 above the input's length.
  std::vector<uint8_t> Encrypt(std::span<const uint8_t> plain);
  /// The plain bytes, padding removed. Throws CryptoError on a bad length or bad padding.
  std::vector<uint8_t> Decrypt(std::span<const uint8_t> cipher);

 private:
  struct Half;
  std::unique_ptr<Half> encrypt_;
  std::unique_ptr<Half> decrypt_;
};

}  // namespace quillon
