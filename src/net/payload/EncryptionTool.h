#pragma once
/// A client's payload cipher and compressor: on sending, a payload is encrypted (AES, ECB mode, PKCS#7)
/// and then compressed (zlib); on receiving, decompressed and then decrypted. Only payloads change, never
/// the headers; keep-alives, the exempt cmd and empty payloads pass untouched. The switches live per
/// connection, the key across connections. Encryption and decryption may run on two threads at once,
/// and SetKey on a third.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/TypeInfo.h"
#include "net/FrameFormat.h"

namespace quillon {

class AesEcb;

class EncryptionTool : public Extends<EncryptionTool, Object> {
 public:
  static const TypeInfo& StaticType();

  /// The key a new tool starts with; it must equal the game server's. A setting, set at start-up before
  /// clients are made; never logged.
  static std::string defaultSecretKey;

  EncryptionTool();
  ~EncryptionTool() override;

  /// False for a keep-alive, for the exempt cmd and for an empty payload.
  bool CanEncrypt(const BodyHeader& header, int32_t payloadLength) const;
  /// The first `length` bytes encrypted when encryption is on, then compressed when compression is on.
  /// Throws ArgumentError for a length outside the bytes, CryptoError or CompressionError on a failure.
  std::vector<uint8_t> EncryptBytes(std::span<const uint8_t> bytes, int32_t length);
  /// The reverse: decompressed when compression is on, then decrypted when encryption is on.
  std::vector<uint8_t> DecryptBytes(std::span<const uint8_t> bytes, int32_t length);

  /// Transforms a payload about to be sent, in place, when CanEncrypt. False when that failed: the
  /// failure is reported under "EncryptionTool EncryptMessageData" and the message must not go out.
  bool EncryptMessageData(const BodyHeader& header, std::vector<uint8_t>& payload, int32_t& length);
  /// Restores a received payload in place, when CanEncrypt. False when that failed: the failure is
  /// reported under "EncryptionTool DecryptMessageData" and the payload stays as it arrived.
  bool DecryptMessageData(const BodyHeader& header, std::vector<uint8_t>& payload, int32_t& length);

  /// Whether a payload of this header and length would be transformed now.
  bool Transforms(const BodyHeader& header, int32_t payloadLength) const {
    return CanEncrypt(header, payloadLength) && Transforms();
  }

  /// Replaces the key; the next transformation uses it. A key of the wrong length fails at that point.
  void SetKey(std::span<const uint8_t> key);

  std::atomic<bool> bEnableEncrytion{false};
  std::atomic<bool> bEnableCompress{false};
  /// The cmd whose payload is never transformed.
  std::atomic<int32_t> noEncryptForMessage{637};

 private:
  std::shared_ptr<AesEcb> Cipher();
  /// Whether a switch is on; with both off a payload stays as it is, without a copy.
  bool Transforms() const;

  std::mutex keyMutex_;
  std::vector<uint8_t> key_;
  std::shared_ptr<AesEcb> aes_;  // made on first use; a transformation in flight keeps its own reference
};

/// A zlib stream that could not be made or read back.
struct CompressionError : Error {
  explicit CompressionError(std::string message) : Error("CompressionError", std::move(message)) {}
};

}  // namespace quillon
