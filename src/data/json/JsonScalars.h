#pragma once
/// How JSON values hold their scalars, shared by a value and by the slots that keep a scalar in place:
/// strings as one block of length and bytes, and the readers' conversions between the number kinds.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Numbers.h"

namespace quillon {

/// The kind of a JSON value.
enum class JsonType : int32_t { None = 0, Object, Array, String, Int, Long, Double, Boolean };

namespace detail {

/// A string's length and then its bytes, in one allocation that one owner holds.
struct StringBlock {
  uint32_t size;
};
StringBlock* NewStringBlock(std::string_view text);
void FreeStringBlock(StringBlock* block) noexcept;
inline std::string_view BlockText(const StringBlock* block) {
  return std::string_view(reinterpret_cast<const char*>(block + 1), block->size);
}

// The scalar readers over anything with the members int32, int64 and real: the value of an Int, the low
// 32 bits of a Long, a Double truncated toward zero (saturating), and `fallback` for other kinds.
template <class Payload>
int32_t IntOf(JsonType type, const Payload& payload, int32_t fallback) {
  switch (type) {
    case JsonType::Int:
      return payload.int32;
    case JsonType::Long:
      return static_cast<int32_t>(payload.int64);  // the low 32 bits
    case JsonType::Double:
      return SaturatingCast<int32_t>(payload.real);
    default:
      return fallback;
  }
}

template <class Payload>
int64_t LongOf(JsonType type, const Payload& payload, int64_t fallback) {
  switch (type) {
    case JsonType::Int:
      return payload.int32;
    case JsonType::Long:
      return payload.int64;
    case JsonType::Double:
      return SaturatingCast<int64_t>(payload.real);
    default:
      return fallback;
  }
}

template <class Payload>
float FloatOf(JsonType type, const Payload& payload, float fallback) {
  switch (type) {
    case JsonType::Int:
      return static_cast<float>(payload.int32);
    case JsonType::Long:
      return static_cast<float>(payload.int64);
    case JsonType::Double:
      return RoundToFloat(payload.real);
    default:
      return fallback;
  }
}

template <class Payload>
double DoubleOf(JsonType type, const Payload& payload, double fallback) {
  switch (type) {
    case JsonType::Int:
      return payload.int32;
    case JsonType::Long:
      return static_cast<double>(payload.int64);
    case JsonType::Double:
      return payload.real;
    default:
      return fallback;
  }
}

}  // namespace detail
}  // namespace quillon
