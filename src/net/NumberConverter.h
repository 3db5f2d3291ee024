#pragma once
/// Reads and writes fixed-size numbers in a chosen byte order at a checked index of a byte array.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#include "base/Error.h"

namespace quillon {

/// One byte order. Integers are two's complement; floats and doubles travel as their IEEE 754 bits.
class NumberConverter {
 public:
  explicit constexpr NumberConverter(std::endian order) : order_(order) {}

  std::endian Order() const { return order_; }

  /// The value stored at `start`; an index range outside `bytes` throws IndexError.
  template <class T>
  T Read(std::span<const uint8_t> bytes, size_t start) const {
    CheckRange(bytes.size(), start, sizeof(T));
    Bits<T> bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i) bits |= Bits<T>{bytes[start + ByteIndex(i, sizeof(T))]} << (8 * i);
    return std::bit_cast<T>(bits);
  }

  /// Stores `value` at `start`; an index range outside `bytes` throws IndexError.
  template <class T>
  void Write(T value, std::span<uint8_t> bytes, size_t start) const {
    CheckRange(bytes.size(), start, sizeof(T));
    const auto bits = std::bit_cast<Bits<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
      bytes[start + ByteIndex(i, sizeof(T))] = static_cast<uint8_t>(bits >> (8 * i));
  }

 private:
  template <class T>
  using Bits = std::conditional_t<
      sizeof(T) == 1, uint8_t,
      std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;

  /// Where the byte of weight 8*i goes.
  size_t ByteIndex(size_t i, size_t size) const { return order_ == std::endian::little ? i : size - 1 - i; }

  static void CheckRange(size_t available, size_t start, size_t size) {
    if (start > available || available - start < size) throw IndexError("number outside the byte array");
  }

  std::endian order_;
};

/// The converters every stream chooses from.
namespace NumberTool {
/// The host's own byte order.
inline const NumberConverter sameEndianConverter{std::endian::native};
/// The other byte order.
inline const NumberConverter differentEndianConveter{
    std::endian::native == std::endian::little ? std::endian::big : std::endian::little};
/// Big-endian, the order of every frame on the wire; streams start with it.
inline const NumberConverter& networkEndianConverter() {
  return std::endian::native == std::endian::little ? differentEndianConveter : sameEndianConverter;
}
}  // namespace NumberTool

}  // namespace quillon
