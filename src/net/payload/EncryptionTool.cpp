/*
 * Applies a client's optional encryption and compression to message payloads and undoes them in
 * the opposite order. EncryptMessageData and DecryptMessageData test whether the payload qualifies
 * and a switch is on, then replace payload and length together, turning exceptions into a report
 * and false. One mutex guards the key and the cipher built from it, but is not held while data is
 * transformed.
 */
#include "net/payload/EncryptionTool.h"

#include "base/Text.h"
#include "net/payload/AesEcb.h"
#include "net/payload/CompressTool.h"
#include "net/transport/NetServices.h"

namespace quillon {
namespace {

constexpr int16_t kKeepAliveKind = 1;

// The result is a view into the caller's bytes, not a copy. With 8 bytes given, 5 yields the first
// five, while 9 or -1 throws.
std::span<const uint8_t> CheckedFirst(std::span<const uint8_t> bytes, int32_t length) {
  if (length < 0 || static_cast<size_t>(length) > bytes.size())
    throw ArgumentError("length " + ToText(length) + " is outside the " + ToText(bytes.size()) +
                        " bytes given");
  return bytes.first(static_cast<size_t>(length));
}

}  // namespace

std::string EncryptionTool::defaultSecretKey = "Rb3oE1bOu4Wx3Cg3";

const TypeInfo& EncryptionTool::StaticType() {
  static const TypeInfo type = ClassBuilder<EncryptionTool, Object>("EncryptionTool").Build();
  return type;
}

EncryptionTool::EncryptionTool() : key_(defaultSecretKey.begin(), defaultSecretKey.end()) {}

EncryptionTool::~EncryptionTool() = default;

bool EncryptionTool::CanEncrypt(const BodyHeader& header, int32_t payloadLength) const {
  // The length test gives sender and receiver the same answer: padding and the zlib format both
  // add bytes, so a transformed payload is never empty.
  return header.kind != kKeepAliveKind && header.cmd != noEncryptForMessage.load() && payloadLength > 0;
}

std::vector<uint8_t> EncryptionTool::EncryptBytes(std::span<const uint8_t> bytes, int32_t length) {
  std::span<const uint8_t> input = CheckedFirst(bytes, length);
  std::vector<uint8_t> output(input.begin(), input.end());
  if (bEnableEncrytion) output = Cipher()->Encrypt(output);
  if (bEnableCompress) {
    auto compressed = CompressTool::compressBytes(output);
    if (!compressed) throw CompressionError("zlib compression failed");
    output = std::move(*compressed);
  }
  return output;
}

std::vector<uint8_t> EncryptionTool::DecryptBytes(std::span<const uint8_t> bytes, int32_t length) {
  std::span<const uint8_t> input = CheckedFirst(bytes, length);
  std::vector<uint8_t> output(input.begin(), input.end());
  if (bEnableCompress) {
    auto plain = CompressTool::deCompressBytes(output);
    if (!plain) throw CompressionError("zlib decompression failed");
    output = std::move(*plain);
  }
  if (bEnableEncrytion) output = Cipher()->Decrypt(output);
  return output;
}

bool EncryptionTool::EncryptMessageData(const BodyHeader& header, std::vector<uint8_t>& payload,
                                        int32_t& length) {
  // True here means that the message may go on, not that anything was changed.
  if (!CanEncrypt(header, length) || !Transforms()) return true;
  try {
    // The assignment happens only after EncryptBytes returns, so a throw leaves payload and length
    // as they were.
    payload = EncryptBytes(payload, length);
    length = static_cast<int32_t>(payload.size());
    return true;
  } catch (const std::exception& error) {
    NetServices::ReportException(error, "EncryptionTool EncryptMessageData");
    return false;
  }
}

bool EncryptionTool::DecryptMessageData(const BodyHeader& header, std::vector<uint8_t>& payload,
                                        int32_t& length) {
  if (!CanEncrypt(header, length) || !Transforms()) return true;
  try {
    payload = DecryptBytes(payload, length);
    length = static_cast<int32_t>(payload.size());
    return true;
  } catch (const std::exception& error) {
    NetServices::ReportException(error, "EncryptionTool DecryptMessageData");
    return false;
  }
}

bool EncryptionTool::Transforms() const { return bEnableEncrytion || bEnableCompress; }

void EncryptionTool::SetKey(std::span<const uint8_t> key) {
  std::lock_guard lock(keyMutex_);
  key_.assign(key.begin(), key.end());
  // Without this reset the next Cipher() call would return the cipher of the old key.
  aes_.reset();
}

std::shared_ptr<AesEcb> EncryptionTool::Cipher() {
  std::lock_guard lock(keyMutex_);
  // A key of the wrong length throws here and leaves aes_ empty, so later calls fail too until
  // SetKey supplies a usable key.
  if (!aes_) aes_ = std::make_shared<AesEcb>(key_);
  return aes_;
}

}  // namespace quillon
