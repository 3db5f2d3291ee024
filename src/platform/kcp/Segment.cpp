/*
 * Converts segment headers to and from their wire bytes. Values are built byte by byte, so the
 * result does not depend on the machine's byte order or alignment.
 */
#include "platform/kcp/Segment.h"

namespace quillon::kcp {
namespace {

// Low byte first: 0x1234 is written as 0x34, 0x12.
void Put16(uint8_t* out, uint16_t value) {
  out[0] = static_cast<uint8_t>(value);
  out[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint16_t Get16(const uint8_t* in) { return static_cast<uint16_t>(in[0] | (in[1] << 8)); }

uint32_t Get32(const uint8_t* in) {
  // Each byte is widened before its shift, so that a high top byte does not shift into an int's
  // sign bit.
  return uint32_t{in[0]} | (uint32_t{in[1]} << 8) | (uint32_t{in[2]} << 16) | (uint32_t{in[3]} << 24);
}

}  // namespace

void EncodeHeader(const SegmentHeader& header, uint8_t* out) {
  Put32(out, header.conv);
  out[4] = header.cmd;
  out[5] = header.frg;
  Put16(out + 6, header.wnd);
  Put32(out + 8, header.ts);
  Put32(out + 12, header.sn);
  Put32(out + 16, header.una);
  Put32(out + 20, header.len);
}

// Checks nothing: the caller must supply 24 readable bytes and judge the fields.
SegmentHeader DecodeHeader(const uint8_t* in) {
  SegmentHeader header;
  header.conv = Get32(in);
  header.cmd = in[4];
  header.frg = in[5];
  header.wnd = Get16(in + 6);
  header.ts = Get32(in + 8);
  header.sn = Get32(in + 12);
  header.una = Get32(in + 16);
  header.len = Get32(in + 20);
  return header;
}

}  // namespace quillon::kcp
