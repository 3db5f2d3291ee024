/*
 * Computes a CRC-32 byte by byte through a 256-entry table. Instances and the static calls share
 * CalculateHash, which works on the raw register; the final inversion is left to HashFinal and
 * Compute.
 */
#include "content/crypto/Crc32.h"

#include "base/Error.h"

namespace quillon {

Crc32::Table Crc32::InitializeTable(uint32_t polynomial) {
  Crc32::Table table{};
  for (uint32_t i = 0; i < table.size(); ++i) {
    uint32_t entry = i;
    for (int bit = 0; bit < 8; ++bit) entry = (entry & 1u) != 0 ? (entry >> 1) ^ polynomial : entry >> 1;
    table[i] = entry;
  }
  return table;
}

const Crc32::Table& Crc32::DefaultTable() {
  static const Table table = InitializeTable(DefaultPolynomial);
  return table;
}

// For another polynomial table_ points into this same object, so a memberwise copy would point at
// the original's table; copying is therefore deleted.
Crc32::Crc32(uint32_t polynomial, uint32_t seed) : seed_(seed), hash_(seed) {
  if (polynomial == DefaultPolynomial) {
    table_ = &DefaultTable();
  } else {
    ownTable_ = InitializeTable(polynomial);
    table_ = &ownTable_;
  }
}

void Crc32::HashCore(std::istream& stream) {
  char buffer[64 * 1024];
  while (stream) {
    stream.read(buffer, sizeof buffer);
    // The last read usually comes up short and ends the loop, so gcount, not the buffer size,
    // tells how many bytes count.
    HashCore(std::string_view(buffer, static_cast<size_t>(stream.gcount())));
  }
  if (stream.bad()) throw IOError("read failed while computing a CRC-32");
}

uint32_t Crc32::Compute(uint32_t polynomial, uint32_t seed, std::string_view bytes) {
  if (polynomial == DefaultPolynomial) return ~CalculateHash(DefaultTable(), seed, bytes);
  return ~CalculateHash(InitializeTable(polynomial), seed, bytes);
}

uint32_t Crc32::CalculateHash(const Table& table, uint32_t seed, std::string_view bytes) {
  uint32_t hash = seed;
  // The register's low byte selects the entry, matching the right-shifting table.
  for (unsigned char byte : bytes) hash = (hash >> 8) ^ table[(byte ^ hash) & 0xFFu];
  return hash;
}

std::string Crc32::UInt32ToBigEndianBytes(uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

}  // namespace quillon
