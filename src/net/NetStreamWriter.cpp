/*
 * Keeps one array whose size is the room available and whose offset marks the end of the written
 * bytes. Writes go through EnsureSize and Reserve before they touch the array, so growth and its
 * limits are decided there. Seek and SetOffset move only the mark, within the present array.
 */
#include "net/NetStreamWriter.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/Error.h"
#include "base/Text.h"

namespace quillon {

NetStreamWriter::NetStreamWriter() : NetStreamWriter(256) {}

NetStreamWriter::NetStreamWriter(int32_t capacity) : buffer_(static_cast<size_t>(std::max(capacity, 0))) {}

NetStreamWriter::NetStreamWriter(std::vector<uint8_t> buffer, int32_t offset)
    : buffer_(std::move(buffer)), offset_(std::clamp(offset, 0, GetLength())) {}

void NetStreamWriter::Reserve(int32_t capacity) {
  if (GetLength() >= capacity) return;
  const int64_t doubled = int64_t{std::max(8, GetLength())} * 2;
  // Takes the larger of twice the size and the request, rounded up to 8. From 256 bytes, a request
  // for 300 gives 512; from an empty array, a request for 41 gives 48.
  const int64_t length = (std::max<int64_t>(doubled, capacity) + 7) / 8 * 8;
  if (length > std::numeric_limits<int32_t>::max()) {
    throw ArgumentError("a stream cannot hold " + ToText(capacity) + " bytes");
  }
  // May move the array, so spans taken earlier from Written or Array must not be used after a
  // growth.
  buffer_.resize(static_cast<size_t>(length));
}

void NetStreamWriter::EnsureSize(int32_t size) {
  // Compared by subtraction because `offset_ + size` could itself overflow.
  if (size > std::numeric_limits<int32_t>::max() - offset_)
    throw ArgumentError("a stream cannot grow that far");
  Reserve(offset_ + size);
}

void NetStreamWriter::WriteBytes(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return;
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    throw ArgumentError("a stream cannot grow that far");
  }
  EnsureSize(static_cast<int32_t>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), buffer_.begin() + offset_);
  offset_ += static_cast<int32_t>(bytes.size());
}

void NetStreamWriter::WriteString(std::string_view text) {
  WriteBytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::vector<uint8_t> NetStreamWriter::Cleanup() {
  offset_ = 0;
  return std::exchange(buffer_, {});
}

int32_t NetStreamWriter::Seek(int32_t offset, SeekOrigin origin) {
  offset_ = SeekPosition(offset, origin, offset_, GetLength());
  return offset_;
}

void NetStreamWriter::SetOffset(int32_t count) { offset_ = std::clamp(count, 0, GetLength()); }

void NetStreamWriter::DiscardFront(int32_t count) {
  if (count <= 0) return;
  if (count >= offset_) {
    offset_ = 0;
    return;
  }
  // The ranges may overlap; copying forwards is right because the destination lies before the
  // source.
  std::copy(buffer_.begin() + count, buffer_.begin() + offset_, buffer_.begin());
  offset_ -= count;
}

}  // namespace quillon
