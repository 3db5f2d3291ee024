#pragma once
/// Message objects: one frame's body as the client handles it. `GenericMessage` (header kind 16) carries
/// an opaque payload, `GenericKeepAliveMessage` (header kind 1) its sender's clock. Objects are pooled
/// by MessageFactory; a message belongs to one thread at a time.

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/TypeInfo.h"
#include "net/NetStreamReader.h"
#include "net/NetStreamWriter.h"

struct lua_State;

namespace quillon {

/// A message's payload: the first `length` bytes of `data`, which may be longer; no array at all when
/// there is no payload. A cleared payload keeps its array's storage for the next payload copied in, so
/// that a pooled message carries messages of the usual sizes without allocating.
struct ProtobufData {
  /// The largest array a cleared payload keeps for reuse; a bigger one is freed.
  static constexpr size_t kKeptCapacity = 64 * 1024;

  std::optional<std::vector<uint8_t>> data;
  int32_t length = 0;

  void setBuffer(std::vector<uint8_t> bytes, int32_t count) {
    data = std::move(bytes);
    length = count;
  }
  /// The payload becomes a copy of `bytes`.
  void assign(std::span<const uint8_t> bytes) {
    if (!data) data.emplace(std::move(spare_));
    data->assign(bytes.begin(), bytes.end());
    length = static_cast<int32_t>(bytes.size());
  }
  void clear() {
    if (data && data->capacity() <= kKeptCapacity) {
      spare_ = std::move(*data);
      spare_.clear();
    }
    data.reset();
    length = 0;
  }
  /// The payload bytes.
  std::span<const uint8_t> bytes() const {
    return data ? std::span<const uint8_t>(data->data(), static_cast<size_t>(length))
                : std::span<const uint8_t>();
  }

 private:
  std::vector<uint8_t> spare_;
};

class AbstractMessage : public Extends<AbstractMessage, Object> {
 public:
  static const TypeInfo& StaticType();

  static constexpr int16_t NULL_HEADER_FLAG = 0;
  static constexpr int16_t KEEP_ALIVE_FLAG = 1;
  static constexpr int16_t GENERIC_HEADER_FLAG = 16;
  static constexpr int16_t GENERIC_UDP_CONNECT = 22;
  static constexpr int16_t GENERIC_UDP_VERIFY_CONNECT = 23;
  static constexpr int16_t GENERIC_UDP_ACK = 24;
  static constexpr int16_t GENERIC_UDP_RELIABLE = 25;
  static constexpr int16_t GENERIC_UDP_UNRELIABLE = 32;
  static constexpr int16_t GENERIC_UDP_PING = 33;
  static constexpr int16_t GENERIC_UDP_DISCONNECT = 34;

  AbstractMessage();

  /// The class's short name, then uniqueID, serial, messageType, header and the payload, one a line.
  std::string ToString() const override;
  /// The header kind of the class.
  virtual int16_t getHeader() const = 0;
  /// Reads the payload from the rest of the body; the reader is reused, so the bytes are copied.
  virtual void decode(NetStreamReader& reader);
  /// Writes the payload.
  void encode(NetStreamWriter& writer) { writer.WriteBytes(encodedPayload()); }
  /// The payload as it goes on the wire; valid until the message changes.
  virtual std::span<const uint8_t> encodedPayload();
  /// Adds the class's own fields to the script table at `table`; main thread.
  virtual bool toScriptTable(lua_State* L, int table);
  /// Drops the frame copy, the body length and the payload; what a pool does on release.
  virtual void clear();

  bool hasProtobuf() const { return protobuf.length > 0; }
  const ProtobufData& getProtobuf() const { return protobuf; }
  void setProtobuf(std::vector<uint8_t> data, int32_t length) { protobuf.setBuffer(std::move(data), length); }
  int16_t getSerial() const { return serial; }
  void setSerial(int16_t value) { serial = value; }
  int16_t getMessageType() const { return messageType; }
  void setMessageType(int16_t value) { messageType = value; }
  /// The payload array in upper-case hexadecimal pairs joined by "-"; none without an array.
  std::optional<std::string> getProtobufDataString() const;

  /// Only shown in the text form.
  int32_t uniqueID;
  int16_t serial = 0;
  int16_t messageType = 0;
  ProtobufData protobuf;
  /// The whole received frame, kept only while detail logging is on.
  std::optional<std::vector<uint8_t>> netBytes;
  /// The body length of a received frame; 0 otherwise.
  int32_t totalLength = 0;
  /// Set while the message waits in a thread's stack of released messages; MessageFactory's alone.
  bool idleInPool = false;

 private:
  static std::atomic<int32_t> uniqueIDCounter;
};

/// A message whose payload this system does not read.
class GenericMessage final : public Extends<GenericMessage, AbstractMessage> {
 public:
  static const TypeInfo& StaticType();
  int16_t getHeader() const override { return GENERIC_HEADER_FLAG; }
};

/// A keep-alive: its sender's zone, clock and round trip. The server answers one with the same serial.
class GenericKeepAliveMessage final : public Extends<GenericKeepAliveMessage, AbstractMessage> {
 public:
  static const TypeInfo& StaticType();

  int16_t getHeader() const override { return KEEP_ALIVE_FLAG; }
  void SetInfo(int64_t zone, int64_t now, int32_t pingMs);
  /// Zeroes the clock fields too, so that a pooled keep-alive never carries an old clock.
  void clear() override;
  void decode(NetStreamReader& reader) override;
  std::span<const uint8_t> encodedPayload() override;
  bool toScriptTable(lua_State* L, int table) override;

  /// Unix time, seconds.
  int64_t time = 0;
  /// Standard-time offset from UTC, seconds east.
  int64_t timeZone = 0;
  /// Smoothed round trip, ms.
  int32_t ping = 0;

 private:
  std::array<uint8_t, 20> encoded_{};
};

}  // namespace quillon
