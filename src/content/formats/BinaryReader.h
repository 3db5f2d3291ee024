#pragma once

#include <cstdint>
#include <istream>
#include <string>

namespace quillon {

/// Reads little-endian numbers and counted strings from a seekable stream, and never trusts a count
/// past the bytes that are left. Every read that cannot be done whole throws IOError. One thread.
class BinaryReader {
 public:
  explicit BinaryReader(std::istream& stream);

  int32_t ReadInt32();
  int16_t ReadInt16();
  uint8_t ReadByte();
  float ReadSingle();
  /// `count` bytes.
  std::string ReadBytes(size_t count);
  /// Moves to an absolute offset; throws IOError past the end.
  void Seek(uint64_t offset);
  /// Bytes from the position to the end.
  uint64_t Remaining() const { return size_ - position_; }

 private:
  void ReadExactly(char* out, size_t count);

  std::istream& stream_;
  uint64_t size_ = 0;
  uint64_t position_ = 0;
};

}  // namespace quillon
