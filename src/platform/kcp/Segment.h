#pragma once
/// One protocol segment: the 24-byte little-endian header every datagram carries, and the sender's and
/// receiver's bookkeeping around its data.

#include <cstdint>
#include <vector>

namespace quillon::kcp {

/// What a segment asks of its receiver.
enum class Command : uint8_t {
  Push = 81,        ///< carries data
  Ack = 82,         ///< acknowledges one data segment
  WindowAsk = 83,   ///< asks the peer for its receive window
  WindowTell = 84,  ///< tells the peer our receive window
};

/// Whether a byte on the wire names one of the four commands.
constexpr bool IsCommand(uint8_t value) { return value >= 81 && value <= 84; }

/// The fixed header in front of every segment's data, in wire order.
struct SegmentHeader {
  uint32_t conv = 0;  ///< conversation id; the first four bytes of every datagram
  uint8_t cmd = 0;    ///< a `Command`
  uint8_t frg = 0;    ///< fragments of the same message that follow this one; 0 on the last
  uint16_t wnd = 0;   ///< the sender's free receive window, in segments
  uint32_t ts = 0;    ///< the sender's clock when sent (push) or the echoed send time (ack), ms
  uint32_t sn = 0;    ///< sequence number of the data segment
  uint32_t una = 0;   ///< the sender's next expected sequence number: everything before it arrived
  uint32_t len = 0;   ///< data bytes after the header
};

constexpr int kHeaderSize = 24;

/// Writes `header` into the first 24 bytes of `out`.
void EncodeHeader(const SegmentHeader& header, uint8_t* out);

/// Reads a header from the first 24 bytes of `in`.
SegmentHeader DecodeHeader(const uint8_t* in);

/// A data segment held in a send or receive buffer.
struct Segment {
  uint32_t sn = 0;
  uint8_t frg = 0;
  uint32_t ts = 0;        ///< clock of the latest transmission, ms
  uint32_t resendAt = 0;  ///< clock at which the segment is sent again unless acknowledged, ms
  uint32_t rto = 0;       ///< this segment's current retransmission time-out, ms
  uint32_t fastAck = 0;   ///< acknowledgements that skipped this segment since it was last sent
  uint32_t xmit = 0;      ///< transmissions so far
  std::vector<uint8_t> data;
};

}  // namespace quillon::kcp
