#pragma once
/// Message digests, keyed digests and random bytes over the platform's cryptography. Any thread.

#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

namespace quillon {

/// A digest computed piece by piece.
class Digest {
 public:
  enum class Kind { Md5, Sha1, Sha256 };

  explicit Digest(Kind kind);
  Digest(Digest&&) noexcept;
  Digest& operator=(Digest&&) noexcept;
  ~Digest();

  void Update(std::string_view bytes);
  /// Reads the stream to its end in chunks; throws IOError when a read fails before the end.
  void Update(std::istream& stream);
  /// The raw digest; the object cannot be updated afterwards.
  std::string Final();

  /// The raw digest of one byte string.
  static std::string Of(Kind kind, std::string_view bytes);

 private:
  struct Context;
  std::unique_ptr<Context> context_;
};

/// HMAC of the data under the key, raw.
std::string Hmac(Digest::Kind kind, std::string_view key, std::string_view data);
/// `count` bytes from the cryptographic random generator; throws Error when it has none to give.
std::string RandomBytes(size_t count);
/// Two hex digits a byte, lower case unless `upper`.
std::string ToHex(std::string_view bytes, bool upper = false);

}  // namespace quillon
