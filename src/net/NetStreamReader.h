#pragma once
/// A read position on a window of bytes that it does not own; numbers are read in the stream's byte
/// order. A read past the end gives 0 (or none for bytes and text) and leaves the position where it was.
/// Owned by one thread at a time.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/NetStream.h"
#include "net/NumberConverter.h"

namespace quillon {

class NetStreamReader {
 public:
  NetStreamReader() = default;
  /// Reads `window`, from `offset` on.
  explicit NetStreamReader(std::span<const uint8_t> window, int32_t offset = 0);

  /// Points the reader at other bytes, position 0, keeping its converter.
  void Reset(std::span<const uint8_t> window);

  int8_t ReadInt8() { return Read<int8_t>(); }
  int16_t ReadInt16() { return Read<int16_t>(); }
  int32_t ReadInt32() { return Read<int32_t>(); }
  int64_t ReadInt64() { return Read<int64_t>(); }
  float ReadFloat() { return Read<float>(); }
  double ReadDouble() { return Read<double>(); }
  /// The next `length` bytes, or none when `length` is 0 or less or more than remain.
  std::optional<std::vector<uint8_t>> ReadBytes(int32_t length);
  /// The next `length` bytes as UTF-8 text, or none as for ReadBytes.
  std::optional<std::string> ReadString(int32_t length);
  /// Points `output` at the next `length` bytes (same converter, position 0) and moves past them;
  /// throws IndexError "Length out of range" when fewer remain.
  NetStreamReader& ReadSubStream(NetStreamReader& output, int32_t length);
  /// A new reader over the next `length` bytes; moves past them.
  NetStreamReader ReadSubStream(int32_t length);

  /// Moves the position; the result is clamped to the window. Returns the new position.
  int32_t Seek(int32_t offset, SeekOrigin origin);

  int32_t remain() const { return GetLength() - offset_; }
  bool empty() const { return offset_ >= GetLength(); }
  int32_t GetOffset() const { return offset_; }
  int32_t GetLength() const { return static_cast<int32_t>(window_.size()); }
  /// The whole window, whatever the position.
  std::span<const uint8_t> Window() const { return window_; }
  const NumberConverter& Converter() const { return *converter_; }
  void SetConverter(const NumberConverter& converter) { converter_ = &converter; }

 private:
  template <class T>
  T Read() {
    if (remain() < static_cast<int32_t>(sizeof(T))) return T{};
    const T value = converter_->Read<T>(window_, static_cast<size_t>(offset_));
    offset_ += static_cast<int32_t>(sizeof(T));
    return value;
  }

  std::span<const uint8_t> window_;
  int32_t offset_ = 0;
  const NumberConverter* converter_ = &NumberTool::networkEndianConverter();
};

}  // namespace quillon
