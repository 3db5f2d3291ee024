/*
 * Turns a stream or a byte string into SHA-1 hex text through Digest, and maps missing bytes to
 * empty text.
 */
#include "content/crypto/HashUtil.h"

#include "content/crypto/Digest.h"

namespace quillon::HashUtil {

std::string Get(std::istream& stream) {
  Digest digest(Digest::Kind::Sha1);
  digest.Update(stream);
  return ToHex(digest.Final());
}

std::string Get(std::string_view bytes) { return ToHex(Digest::Of(Digest::Kind::Sha1, bytes)); }

std::string ToHexString(const std::optional<std::string>& bytes) {
  return bytes ? ToHex(*bytes) : std::string();
}

}  // namespace quillon::HashUtil
