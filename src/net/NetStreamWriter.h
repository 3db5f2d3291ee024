#pragma once
/// A growing byte array written front to back; numbers are written in the stream's byte order. The
/// client's receive stream and each frame being built are writers. Owned by one thread at a time.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "net/NetStream.h"
#include "net/NumberConverter.h"

namespace quillon {

class NetStreamWriter {
 public:
  /// A writer with room for 256 bytes.
  NetStreamWriter();
  /// A writer with room for `capacity` bytes.
  explicit NetStreamWriter(int32_t capacity);
  /// A writer over `buffer`, its first `offset` bytes taken as written.
  explicit NetStreamWriter(std::vector<uint8_t> buffer, int32_t offset = 0);

  /// Makes the array hold at least `capacity` bytes: it at least doubles, in multiples of 8, keeping what
  /// was written.
  void Reserve(int32_t capacity);
  /// Makes room for `size` more bytes after those written.
  void EnsureSize(int32_t size);
  int32_t remainSize() const { return GetLength() - offset_; }

  void WriteInt8(int8_t value) { Write(value); }
  void WriteInt16(int16_t value) { Write(value); }
  void WriteInt32(int32_t value) { Write(value); }
  void WriteInt64(int64_t value) { Write(value); }
  void WriteFloat(float value) { Write(value); }
  void WriteDouble(double value) { Write(value); }
  void WriteBytes(std::span<const uint8_t> bytes);
  /// The UTF-8 bytes of `text`, without a length or a terminator.
  void WriteString(std::string_view text);
  /// Appends what `other` has written.
  void MergeStream(const NetStreamWriter& other) { WriteBytes(other.Written()); }
  /// Detaches the array and returns it; the writer is left empty, with no room.
  std::vector<uint8_t> Cleanup();

  /// Moves the write position within the array; clamped. Returns the new position.
  int32_t Seek(int32_t offset, SeekOrigin origin);
  /// Marks the first `count` bytes of the array as written, after they were filled in place.
  void SetOffset(int32_t count);
  /// Drops the first `count` written bytes and moves the rest to the front.
  void DiscardFront(int32_t count);

  int32_t GetOffset() const { return offset_; }
  int32_t GetLength() const { return static_cast<int32_t>(buffer_.size()); }
  /// The bytes written so far.
  std::span<const uint8_t> Written() const { return {buffer_.data(), static_cast<size_t>(offset_)}; }
  /// The whole array, for filling in place (a datagram read, say) before SetOffset.
  std::span<uint8_t> Array() { return buffer_; }
  void SetConverter(const NumberConverter& converter) { converter_ = &converter; }

 private:
  template <class T>
  void Write(T value) {
    EnsureSize(static_cast<int32_t>(sizeof(T)));
    converter_->Write(value, std::span<uint8_t>(buffer_), static_cast<size_t>(offset_));
    offset_ += static_cast<int32_t>(sizeof(T));
  }

  std::vector<uint8_t> buffer_;
  int32_t offset_ = 0;
  const NumberConverter* converter_ = &NumberTool::networkEndianConverter();
};

}  // namespace quillon
