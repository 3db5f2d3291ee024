/*
 * Hands out pieces of a borrowed byte window and moves the position only after the length check
 * has passed. Byte and text reads copy their piece, whereas sub-streams are views of the same
 * memory and are valid only as long as it is.
 */
#include "net/NetStreamReader.h"

#include <algorithm>

#include "base/Error.h"

namespace quillon {

NetStreamReader::NetStreamReader(std::span<const uint8_t> window, int32_t offset)
    : window_(window), offset_(std::clamp(offset, 0, GetLength())) {}

void NetStreamReader::Reset(std::span<const uint8_t> window) {
  window_ = window;
  offset_ = 0;
}

std::optional<std::vector<uint8_t>> NetStreamReader::ReadBytes(int32_t length) {
  if (length <= 0 || length > remain()) return std::nullopt;
  const auto begin = window_.begin() + offset_;
  offset_ += length;
  return std::vector<uint8_t>(begin, begin + length);
}

std::optional<std::string> NetStreamReader::ReadString(int32_t length) {
  if (length <= 0 || length > remain()) return std::nullopt;
  const auto* begin = reinterpret_cast<const char*>(window_.data() + offset_);
  offset_ += length;
  return std::string(begin, static_cast<size_t>(length));
}

NetStreamReader& NetStreamReader::ReadSubStream(NetStreamReader& output, int32_t length) {
  // Unlike ReadBytes, a length of 0 is accepted and gives an empty sub-stream. The check comes
  // first, so a throw leaves both readers unchanged.
  if (length < 0 || length > remain()) throw IndexError("Length out of range");
  output.Reset(window_.subspan(static_cast<size_t>(offset_), static_cast<size_t>(length)));
  // Reset keeps the converter `output` had before, so the byte order has to be passed on here.
  output.converter_ = converter_;
  offset_ += length;
  return output;
}

NetStreamReader NetStreamReader::ReadSubStream(int32_t length) {
  NetStreamReader output;
  ReadSubStream(output, length);
  return output;
}

int32_t NetStreamReader::Seek(int32_t offset, SeekOrigin origin) {
  offset_ = SeekPosition(offset, origin, offset_, GetLength());
  return offset_;
}

}  // namespace quillon
