#pragma once
/// The frame every message travels in, big-endian throughout:
///   magic int16 (9311) | length int32 (body bytes, 1 to 0xA00000) | body
/// and every body begins with
///   header kind int16 | cmd int16 | serial int16 | payload
/// A keep-alive's payload is its sender's clock: time zone int64 (seconds east of UTC), Unix time int64
/// (seconds) and smoothed ping int32 (ms).

#include <array>
#include <cstdint>

#include "net/NetStreamReader.h"
#include "net/NetStreamWriter.h"

namespace quillon {

constexpr int16_t kDefaultMagicNumber = 9311;
constexpr int32_t kFrameHeaderLength = 6;
constexpr int32_t kBodyHeaderLength = 6;
constexpr int32_t kMaxMessageLength = 0xA00000;
constexpr int32_t kKeepAlivePayloadLength = 20;

/// The fields in front of every body's payload.
struct BodyHeader {
  int16_t kind = 0;  ///< 1 keep-alive, 16 generic; other kinds have no message
  int16_t cmd = 0;
  int16_t serial = 0;
};

/// Reads a body header; fields beyond a short body read as 0.
inline BodyHeader ReadBodyHeader(NetStreamReader& reader) {
  BodyHeader header;
  header.kind = reader.ReadInt16();
  header.cmd = reader.ReadInt16();
  header.serial = reader.ReadInt16();
  return header;
}

inline void WriteBodyHeader(NetStreamWriter& writer, const BodyHeader& header) {
  writer.WriteInt16(header.kind);
  writer.WriteInt16(header.cmd);
  writer.WriteInt16(header.serial);
}

/// The payload of a keep-alive frame.
struct KeepAlivePayload {
  int64_t timeZone = 0;  ///< standard-time offset from UTC, seconds, positive east
  int64_t time = 0;      ///< Unix time, seconds
  int32_t ping = 0;      ///< smoothed round trip, ms

  bool operator==(const KeepAlivePayload&) const = default;
};

/// Reads a keep-alive payload; fields beyond a short body read as 0.
inline KeepAlivePayload ReadKeepAlive(NetStreamReader& reader) {
  KeepAlivePayload payload;
  payload.timeZone = reader.ReadInt64();
  payload.time = reader.ReadInt64();
  payload.ping = reader.ReadInt32();
  return payload;
}

inline void WriteKeepAlive(NetStreamWriter& writer, const KeepAlivePayload& payload) {
  writer.WriteInt64(payload.timeZone);
  writer.WriteInt64(payload.time);
  writer.WriteInt32(payload.ping);
}

}  // namespace quillon
