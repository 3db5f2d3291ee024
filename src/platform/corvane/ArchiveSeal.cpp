#include "platform/corvane/ArchiveSeal.h"

#include <algorithm>
#include <array>
#include <memory>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace quillon::corvane {
namespace {

constexpr size_t kHeaderSize = 32;
constexpr size_t kSealSize = 32;
constexpr size_t kNonceOffset = 16;
constexpr size_t kNonceSize = 16;
constexpr uint8_t kEnvelopeVersion = 1;

using Digest = std::array<uint8_t, 32>;

Digest Hmac(std::span<const uint8_t> key, std::span<const uint8_t> a, std::span<const uint8_t> b = {}) {
  Digest out{};
  std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr),
                                                        EVP_MAC_free);
  std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> ctx(EVP_MAC_CTX_new(mac.get()), EVP_MAC_CTX_free);
  char digestName[] = "SHA256";
  const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string("digest", digestName, 0), OSSL_PARAM_END};
  // HMAC takes an empty key, but OpenSSL wants a valid pointer for it.
  static constexpr uint8_t kNoKey = 0;
  size_t length = 0;
  if (ctx && EVP_MAC_init(ctx.get(), key.empty() ? &kNoKey : key.data(), key.size(), params) == 1 &&
      EVP_MAC_update(ctx.get(), a.data(), a.size()) == 1 &&
      EVP_MAC_update(ctx.get(), b.data(), b.size()) == 1) {
    EVP_MAC_final(ctx.get(), out.data(), &length, out.size());
  }
  return out;
}

std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

struct ArchiveKeys {
  Digest cipher;  // the first 16 bytes key AES-128
  Digest seal;
};

ArchiveKeys DeriveKeys(std::span<const uint8_t> key) {
  return {Hmac(key, Bytes("archive cipher")), Hmac(key, Bytes("archive seal"))};
}

/// Counter mode is its own inverse, so this both enciphers and deciphers.
bool ApplyCipher(const ArchiveKeys& keys, std::span<const uint8_t> nonce, std::span<uint8_t> bytes) {
  if (bytes.empty()) return true;
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                      EVP_CIPHER_CTX_free);
  int length = 0;
  return ctx && bytes.size() <= INT32_MAX &&
         EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_ctr(), nullptr, keys.cipher.data(), nonce.data()) == 1 &&
         EVP_EncryptUpdate(ctx.get(), bytes.data(), &length, bytes.data(), static_cast<int>(bytes.size())) ==
             1;
}

void PutLittleEndian32(uint8_t* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetLittleEndian32(const uint8_t* in) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= uint32_t{in[i]} << (8 * i);
  return value;
}

}  // namespace

bool IsArchiveText(std::string_view text) {
  if (text.size() != 3) return false;
  for (char c : text) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

std::optional<std::vector<uint8_t>> SealArchive(std::string_view archiveText, const ArchiveEnvelope& envelope,
                                                std::span<const uint8_t> key) {
  if (!IsArchiveText(archiveText) || envelope.indexSize > envelope.body.size() ||
      envelope.body.size() > INT32_MAX - kHeaderSize - kSealSize) {
    return std::nullopt;
  }
  const ArchiveKeys keys = DeriveKeys(key);
  std::vector<uint8_t> file(kHeaderSize);
  std::copy(archiveText.begin(), archiveText.end(), file.begin());
  file[3] = kEnvelopeVersion;
  PutLittleEndian32(&file[4], envelope.entryCount);
  PutLittleEndian32(&file[8], envelope.indexSize);
  const Digest nonce = Hmac(keys.seal, Bytes("archive nonce"), envelope.body);
  std::copy_n(nonce.begin(), kNonceSize, file.begin() + kNonceOffset);

  file.insert(file.end(), envelope.body.begin(), envelope.body.end());
  if (!ApplyCipher(keys, std::span(file).subspan(kNonceOffset, kNonceSize),
                   std::span(file).subspan(kHeaderSize))) {
    return std::nullopt;
  }
  const Digest seal = Hmac(keys.seal, file);
  file.insert(file.end(), seal.begin(), seal.end());
  return file;
}

std::optional<ArchiveEnvelope> OpenArchive(std::span<const uint8_t> file, std::string_view archiveText,
                                           std::span<const uint8_t> key) {
  if (!IsArchiveText(archiveText) || file.size() < kHeaderSize + kSealSize) return std::nullopt;
  if (!std::equal(archiveText.begin(), archiveText.end(), file.begin()) || file[3] != kEnvelopeVersion) {
    return std::nullopt;
  }
  const ArchiveKeys keys = DeriveKeys(key);
  const std::span<const uint8_t> sealed = file.first(file.size() - kSealSize);
  const Digest expected = Hmac(keys.seal, sealed);
  if (CRYPTO_memcmp(expected.data(), file.data() + sealed.size(), kSealSize) != 0) return std::nullopt;

  ArchiveEnvelope envelope;
  envelope.entryCount = GetLittleEndian32(&file[4]);
  envelope.indexSize = GetLittleEndian32(&file[8]);
  envelope.body.assign(sealed.begin() + kHeaderSize, sealed.end());
  if (envelope.indexSize > envelope.body.size() ||
      !ApplyCipher(keys, file.subspan(kNonceOffset, kNonceSize), envelope.body)) {
    return std::nullopt;
  }
  return envelope;
}

}  // namespace quillon::corvane
