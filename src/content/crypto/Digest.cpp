/*
 * Wraps OpenSSL's digests, HMAC and random generator behind byte strings. A Digest owns one
 * library context from construction until Final, which releases it; a null context_ therefore
 * marks an object that is finished or moved from, and further use throws. Digest::Of runs the
 * whole sequence for one string.
 */
#include "content/crypto/Digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <limits>

#include "base/Error.h"

namespace quillon {

namespace {

const EVP_MD* Algorithm(Digest::Kind kind) {
  switch (kind) {
    case Digest::Kind::Md5:
      return EVP_md5();
    case Digest::Kind::Sha1:
      return EVP_sha1();
    case Digest::Kind::Sha256:
      return EVP_sha256();
  }
  // Reached only by a value cast from outside the enumeration.
  throw ArgumentError("unknown digest kind");
}

/// Sizes handed to the library's int parameters.
int LibrarySize(size_t size) {
  if (size > static_cast<size_t>(std::numeric_limits<int>::max())) throw ArgumentError("input too large");
  return static_cast<int>(size);
}

}  // namespace

// Ties the library context to the unique_ptr, so it is freed also when the Digest constructor
// throws after allocating it.
struct Digest::Context {
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  ~Context() { EVP_MD_CTX_free(context); }
};

Digest::Digest(Kind kind) : context_(std::make_unique<Context>()) {
  if (context_->context == nullptr || EVP_DigestInit_ex(context_->context, Algorithm(kind), nullptr) != 1) {
    throw Error("CryptoError", "digest could not start");
  }
}

// These are defaulted here, not in the header, because unique_ptr needs the complete Context type
// to destroy it.
Digest::Digest(Digest&&) noexcept = default;
Digest& Digest::operator=(Digest&&) noexcept = default;
Digest::~Digest() = default;

void Digest::Update(std::string_view bytes) {
  if (!context_) throw InvalidOperationError("digest already finished");
  EVP_DigestUpdate(context_->context, bytes.data(), bytes.size());
}

void Digest::Update(std::istream& stream) {
  std::array<char, 64 * 1024> buffer;
  while (stream) {
    stream.read(buffer.data(), buffer.size());
    // gcount gives the size of the short last chunk; an empty chunk leaves the digest unchanged.
    Update(std::string_view(buffer.data(), static_cast<size_t>(stream.gcount())));
  }
  if (stream.bad()) throw IOError("read failed while computing a digest");
}

std::string Digest::Final() {
  if (!context_) throw InvalidOperationError("digest already finished");
  // The buffer has room for the largest digest and is cut to the size reported: 16 bytes for MD5,
  // 20 for SHA-1, 32 for SHA-256.
  std::string out(EVP_MAX_MD_SIZE, '\0');
  unsigned int size = 0;
  EVP_DigestFinal_ex(context_->context, reinterpret_cast<unsigned char*>(out.data()), &size);
  context_.reset();
  out.resize(size);
  return out;
}

std::string Digest::Of(Kind kind, std::string_view bytes) {
  Digest digest(kind);
  digest.Update(bytes);
  return digest.Final();
}

std::string Hmac(Digest::Kind kind, std::string_view key, std::string_view data) {
  std::string out(EVP_MAX_MD_SIZE, '\0');
  unsigned int size = 0;
  // HMAC takes the key length as an int but the data length as a size_t, so only the key goes
  // through LibrarySize.
  if (HMAC(Algorithm(kind), key.data(), LibrarySize(key.size()),
           reinterpret_cast<const unsigned char*>(data.data()), data.size(),
           reinterpret_cast<unsigned char*>(out.data()), &size) == nullptr) {
    throw Error("CryptoError", "HMAC failed");
  }
  out.resize(size);
  return out;
}

std::string RandomBytes(size_t count) {
  std::string out(count, '\0');
  if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), LibrarySize(count)) != 1) {
    throw Error("CryptoError", "the random generator gave no bytes");
  }
  return out;
}

std::string ToHex(std::string_view bytes, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // The unsigned type keeps the index in 0 to 15; byte 0xAF gives 10 and 15, "af".
  for (unsigned char byte : bytes) {
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
  }
  return out;
}

}  // namespace quillon
