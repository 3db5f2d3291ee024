#include "content/formats/BinaryReader.h"

#include <bit>
#include <cstring>

#include "base/Error.h"

namespace quillon {

BinaryReader::BinaryReader(std::istream& stream) : stream_(stream) {
  const std::streamoff start = stream_.tellg();
  stream_.seekg(0, std::ios::end);
  const std::streamoff end = stream_.tellg();
  stream_.seekg(start);
  if (start < 0 || end < start || !stream_) throw IOError("the stream cannot be measured");
  position_ = static_cast<uint64_t>(start);
  size_ = static_cast<uint64_t>(end);
}

void BinaryReader::ReadExactly(char* out, size_t count) {
  if (count > Remaining()) throw IOError("unexpected end of the stream");
  stream_.read(out, static_cast<std::streamsize>(count));
  if (static_cast<size_t>(stream_.gcount()) != count) throw IOError("unexpected end of the stream");
  position_ += count;
}

int32_t BinaryReader::ReadInt32() {
  unsigned char bytes[4];
  ReadExactly(reinterpret_cast<char*>(bytes), 4);
  return static_cast<int32_t>(uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                              uint32_t{bytes[3]} << 24);
}

int16_t BinaryReader::ReadInt16() {
  unsigned char bytes[2];
  ReadExactly(reinterpret_cast<char*>(bytes), 2);
  return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | bytes[1] << 8));
}

uint8_t BinaryReader::ReadByte() {
  char byte;
  ReadExactly(&byte, 1);
  return static_cast<uint8_t>(byte);
}

float BinaryReader::ReadSingle() { return std::bit_cast<float>(static_cast<uint32_t>(ReadInt32())); }

std::string BinaryReader::ReadBytes(size_t count) {
  if (count > Remaining()) throw IOError("a count runs past the end of the stream");
  std::string bytes(count, '\0');
  ReadExactly(bytes.data(), count);
  return bytes;
}

void BinaryReader::Seek(uint64_t offset) {
  if (offset > size_) throw IOError("seek past the end of the stream");
  stream_.clear();
  stream_.seekg(static_cast<std::streamoff>(offset));
  position_ = offset;
}

}  // namespace quillon
