#pragma once
/// The CRC-32 of zip, PNG and IEEE 802.3, as a running checksum or in one call. An instance is used by
/// one thread at a time; the static forms run on any thread.

#include <array>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

namespace quillon {

class Crc32 {
 public:
  using Table = std::array<uint32_t, 256>;

  static constexpr uint32_t DefaultPolynomial = 0xEDB88320u;
  static constexpr uint32_t DefaultSeed = 0xFFFFFFFFu;

  Crc32() : Crc32(DefaultPolynomial, DefaultSeed) {}
  Crc32(uint32_t polynomial, uint32_t seed);
  Crc32(const Crc32&) = delete;
  Crc32& operator=(const Crc32&) = delete;

  /// Starts again from the seed.
  void Initialize() { hash_ = seed_; }
  /// Adds bytes to the running register.
  void HashCore(std::string_view bytes) { hash_ = CalculateHash(*table_, hash_, bytes); }
  /// Adds a stream read to its end; throws IOError when a read fails.
  void HashCore(std::istream& stream);
  /// The checksum of everything added, four bytes, most significant first.
  std::string HashFinal() const { return UInt32ToBigEndianBytes(~hash_); }

  static uint32_t Compute(std::string_view bytes) { return Compute(DefaultSeed, bytes); }
  static uint32_t Compute(uint32_t seed, std::string_view bytes) {
    return Compute(DefaultPolynomial, seed, bytes);
  }
  static uint32_t Compute(uint32_t polynomial, uint32_t seed, std::string_view bytes);

  /// The lookup table of the default polynomial, built once and shared.
  static const Table& DefaultTable();
  /// A new lookup table of a polynomial.
  static Table InitializeTable(uint32_t polynomial);
  static uint32_t CalculateHash(const Table& table, uint32_t seed, std::string_view bytes);
  static std::string UInt32ToBigEndianBytes(uint32_t value);

 private:
  const Table* table_;
  Table ownTable_{};
  uint32_t seed_;
  uint32_t hash_;
};

}  // namespace quillon
